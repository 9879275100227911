/*
 * Computes a CRC-32 one byte at a time, using a table of 256 remainders built at compile time.
 */
#include "patchfile/crc32.h"

#include <array>

namespace {

// The remainder of each byte value, eight bits at a time.
constexpr std::array<std::uint32_t, 256> remainders = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder & 1) ? (remainder >> 1) ^ 0xEDB88320u : remainder >> 1;
        table[byte] = remainder;
    }
    return table;
}();

} // namespace

std::uint32_t crc32(ByteView bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    // The low byte of crc, mixed with the input byte, picks the remainder; the other three bytes
    // move down.
    for (const std::uint8_t byte : bytes)
        crc = remainders[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
