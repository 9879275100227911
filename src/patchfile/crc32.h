#ifndef QUENVALE_PATCHFILE_CRC32_H
#define QUENVALE_PATCHFILE_CRC32_H

#include <QByteArrayView>

// The CRC-32 of bytes as zip, PNG and BPS patches take it (the polynomial
// 04C11DB7 taken bit-reversed, starting from and ending with all bits set):
// CBF43926 for "123456789". Qt has no CRC-32, and zlib is not in every build.
quint32 crc32(QByteArrayView bytes);

#endif
