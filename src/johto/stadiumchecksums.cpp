#include "johto/stadiumchecksums.h"

#include "game/romheader.h"
#include "johto/johtotables.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// The sum of a run of bytes, as the checksums add them up: eight bytes at a
// time, in four lanes of 16 bits that 64 steps cannot overflow, so that a
// 2 MiB ROM is summed in a small part of a millisecond.
std::uint32_t sumOf(ByteView bytes)
{
    constexpr std::uint64_t everyOtherByte = 0x00FF00FF00FF00FFull;
    constexpr std::size_t stepsPerLane = 64;
    std::uint32_t total = 0;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        std::uint64_t lanes = 0;
        const std::size_t stop = std::min(bytes.size(), at + 8 * stepsPerLane);
        for (; at + 8 <= stop; at += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, bytes.data() + at, sizeof eight);
            lanes += (eight & everyOtherByte) + ((eight >> 8) & everyOtherByte);
        }
        total += std::uint32_t((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48));
    }
    for (; at < bytes.size(); ++at)
        total += bytes[at];
    return total;
}

} // namespace

const std::int64_t stadiumChecksumsOffset = checksumsOffset;

Bytes stadiumChecksums(ByteView rom)
{
    // Each half bank's bytes, the global checksum counted as zero and the
    // table after its "N64PS3" as the tool had written it so far: the
    // checksums before the one it counts, each written as soon as counted.
    Bytes table(std::size_t(stadiumTableSize) - stadiumMagic.size(), 0);
    for (std::int64_t half = 0; half * stadiumHalfBank < stadiumRomSize; ++half) {
        const std::int64_t start = half * stadiumHalfBank;
        const std::int64_t end = start + stadiumHalfBank;
        std::uint32_t sum = stadiumStart + sumOf(rom.subspan(std::size_t(start), std::size_t(std::min(end, checksumsOffset) - start)));
        if (start <= globalChecksumOffset && globalChecksumOffset + 1 < end)
            sum -= rom[std::size_t(globalChecksumOffset)] + rom[std::size_t(globalChecksumOffset + 1)];
        if (end > checksumsOffset)
            sum += sumOf(ByteView(table).first(std::size_t(end - checksumsOffset)));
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
