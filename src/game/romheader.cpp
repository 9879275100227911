/*
 * Answers questions about a ROM from the bytes of its header: which game its title names, whether
 * its length fits its size byte, and which checksum it should carry. The three functions share no
 * state and can be called in any order. The first two test the ROM's length before they read the
 * header, while globalChecksum reads its two header bytes untested and leaves that to the caller.
 */
#include "game/romheader.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The sum of all bytes. Blocks of 256 bytes are added up in 16 lanes of 16
// bits, which cannot overflow (16 x 255) and which compilers vectorise; a
// plain byte loop is ten times slower.
std::uint32_t byteSum(const std::uint8_t *bytes, std::size_t size)
{
    constexpr std::size_t laneCount = 16;
    constexpr std::size_t blockSize = 256;
    std::uint32_t total = 0;
    while (size > 0) {
        const std::size_t block = std::min(size, blockSize);
        std::array<std::uint16_t, laneCount> lanes{};
        std::size_t i = 0;
        for (; i + laneCount <= block; i += laneCount) {
            for (std::size_t lane = 0; lane < laneCount; ++lane)
                lanes[lane] = std::uint16_t(lanes[lane] + bytes[i + lane]);
        }
        // Takes what does not fill a row of 16: of a last block of 40 bytes, the lanes take 32 and
        // this loop 8.
        for (; i < block; ++i)
            total += bytes[i];
        for (const std::uint16_t lane : lanes)
            total += lane;
        bytes += block;
        size -= block;
    }
    return total;
}

} // namespace

GameVersion titleVersion(ByteView rom)
{
    if (sizeOf(rom) < titleOffset + titleLength)
        return GameVersion::Unknown;
    ByteView title = rom.subspan(titleOffset, titleLength);
    // A title that fills all 16 bytes has no zero; find then gives the end and the whole field is
    // kept.
    title = title.first(std::size_t(std::find(title.begin(), title.end(), 0) - title.begin()));
    const std::string_view text(reinterpret_cast<const char *>(title.data()), title.size());
    if (text == "POKEMON RED")
        return GameVersion::Red;
    if (text == "POKEMON BLUE")
        return GameVersion::Blue;
    return GameVersion::Unknown;
}

bool hasHeaderSize(ByteView rom)
{
    constexpr int largestSize = 8; // 8 MiB
    // The length is tested first so that the size byte is there to read. The limit also keeps the
    // shift below small: a size byte of 5 gives 0x8000 << 5, which is 1 MiB.
    if (sizeOf(rom) <= romSizeOffset || rom[romSizeOffset] > largestSize)
        return false;
    return sizeOf(rom) == (std::int64_t(0x8000) << rom[romSizeOffset]);
}

std::uint16_t globalChecksum(ByteView rom)
{
    return std::uint16_t(byteSum(rom.data(), rom.size()) - rom[globalChecksumOffset] - rom[globalChecksumOffset + 1]);
}
