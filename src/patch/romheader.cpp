/*
 * Tells Red from Blue by the title in a ROM's header, and sums a ROM's bytes for its global
 * checksum.
 */
#include "patch/romheader.h"

namespace {

constexpr qint64 titleOffset = 0x134;
constexpr qint64 titleLength = 16; // padded with zero bytes

} // namespace

GameVersion titleVersion(QByteArrayView rom)
{
    if (rom.size() < titleOffset + titleLength)
        return GameVersion::Unknown;
    QByteArrayView title = rom.sliced(titleOffset, titleLength);
    if (const qsizetype end = title.indexOf('\0'); end >= 0)
        title.truncate(end);
    if (title == "POKEMON RED")
        return GameVersion::Red;
    if (title == "POKEMON BLUE")
        return GameVersion::Blue;
    return GameVersion::Unknown;
}

quint16 globalChecksum(QByteArrayView rom)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < rom.size(); ++i) {
        // The two bytes that hold the checksum are left out, so storing the result does not change
        // the sum.
        if (i != globalChecksumOffset && i != globalChecksumOffset + 1)
            sum += quint8(rom[i]);
    }
    // Only the low 16 bits count: a sum of 0x12345 gives 0x2345.
    return quint16(sum);
}
