#ifndef QUENVALE_PATCHFILE_CRC32_H
#define QUENVALE_PATCHFILE_CRC32_H

#include "bytes/bytes.h"

#include <cstdint>

// The CRC-32 of bytes as zip, PNG and BPS patches take it (the polynomial
// 04C11DB7 taken bit-reversed, starting from and ending with all bits set):
// CBF43926 for "123456789". The core links no library for it.
std::uint32_t crc32(ByteView bytes);

#endif
