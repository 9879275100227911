#include "game/romheader.h"

#include <algorithm>
#include <array>

namespace {

// The sum of all bytes. Blocks of 256 bytes are added up in 16 lanes of 16
// bits, which cannot overflow (16 x 255) and which compilers vectorise; a
// plain byte loop is ten times slower.
quint32 byteSum(const quint8 *bytes, qsizetype size)
{
    constexpr qsizetype laneCount = 16;
    constexpr qsizetype blockSize = 256;
    quint32 total = 0;
    while (size > 0) {
        const qsizetype block = std::min(size, blockSize);
        std::array<quint16, laneCount> lanes{};
        qsizetype i = 0;
        for (; i + laneCount <= block; i += laneCount) {
            for (qsizetype lane = 0; lane < laneCount; ++lane)
                lanes[lane] += bytes[i + lane];
        }
        for (; i < block; ++i)
            total += bytes[i];
        for (const quint16 lane : lanes)
            total += lane;
        bytes += block;
        size -= block;
    }
    return total;
}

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
    const auto *const bytes = reinterpret_cast<const quint8 *>(rom.data());
    return quint16(byteSum(bytes, rom.size()) - bytes[globalChecksumOffset] - bytes[globalChecksumOffset + 1]);
}
