#include "johto/stadiumchecksums.h"

#include "game/romheader.h"
#include "johto/johtotables.h"

#include <array>

using namespace johto;

namespace {

constexpr std::int64_t tableOffset = stadiumRomSize - stadiumTableSize;
constexpr std::int64_t checksumsOffset = tableOffset + std::int64_t(stadiumMagic.size());
constexpr std::int64_t crcSize = 2;

constexpr std::array<std::uint16_t, 256> crcTable = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        std::uint16_t remainder = 0;
        unsigned c = i;
        for (int bit = 0; bit < 8; ++bit, c >>= 1)
            remainder = std::uint16_t((remainder >> 1) ^ (((remainder ^ c) & 1) ? stadiumPolynomial : 0));
        table[i] = remainder;
    }
    return table;
}();

// A byte as the checksums count it: the global checksum counts as zero, and
// the table after its "N64PS3" as the tool had written it so far (the
// checksums before the one it counts, each written as soon as counted).
std::uint8_t countedByte(ByteView rom, const Bytes &table, std::int64_t offset)
{
    if (offset == globalChecksumOffset || offset == globalChecksumOffset + 1)
        return 0;
    if (offset >= checksumsOffset)
        return table[std::size_t(offset - checksumsOffset)];
    return rom[std::size_t(offset)];
}

} // namespace

const std::int64_t stadiumChecksumsOffset = checksumsOffset;

Bytes stadiumChecksums(ByteView rom)
{
    Bytes table(std::size_t(stadiumTableSize) - stadiumMagic.size(), 0);
    for (std::int64_t half = 0; half * stadiumHalfBank < stadiumRomSize; ++half) {
        std::uint16_t sum = stadiumStart;
        for (std::int64_t at = half * stadiumHalfBank; at < (half + 1) * stadiumHalfBank; ++at)
            sum = std::uint16_t(sum + countedByte(rom, table, at));
        table[std::size_t(crcSize + 2 * half)] = std::uint8_t(sum >> 8);
        table[std::size_t(crcSize + 2 * half + 1)] = std::uint8_t(sum);
    }
    std::uint16_t crc = stadiumStart;
    for (std::size_t i = crcSize; i < table.size(); ++i)
        crc = std::uint16_t((crc >> 8) ^ crcTable[(crc & 0xFF) ^ table[i]]);
    table[0] = std::uint8_t(crc >> 8);
    table[1] = std::uint8_t(crc);
    return table;
}

bool stadiumChecksumsInPlace(ByteView rom)
{
    if (sizeOf(rom) != stadiumRomSize)
        return false;
    const ByteView magic = rom.subspan(std::size_t(tableOffset), stadiumMagic.size());
    if (!std::equal(magic.begin(), magic.end(), stadiumMagic.begin()))
        return false;
    const Bytes table = stadiumChecksums(rom);
    return sameBytes(rom.subspan(std::size_t(checksumsOffset), table.size()), table);
}
