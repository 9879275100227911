/*
 * Expands compressed data into a growing buffer, command by command, until the end byte. A small
 * reader takes input bytes in order and stops at the limit, while the buffer doubles as the source
 * for copy commands. Each command's count is settled first and checked against the size limit;
 * then the command either writes from the input or zeros, or repeats earlier output. A failure
 * drops the partial output.
 */
#include "johto/lzdecompress.h"

#include <algorithm>

namespace {

// The commands, in the top three bits of a command's first byte.
constexpr std::uint8_t endOfData = 0xFF;
constexpr int literal = 0;
constexpr int iterate = 1;
constexpr int alternate = 2;
constexpr int zeros = 3;
constexpr int flipped = 5;
constexpr int reversed = 6;
constexpr int longCount = 7;
// A command that copies from the output has its top bit set.
constexpr int copiesOutput = 4;
// An offset byte with its top bit set counts back from the end.
constexpr std::uint8_t offsetBack = 0x80;

// Bit 0 is taken first and ends up highest: D0 gives 0B.
std::uint8_t bitsReversed(std::uint8_t byte)
{
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit)
        result = std::uint8_t(result << 1 | ((byte >> bit) & 1));
    return result;
}

} // namespace

std::optional<Bytes> lzDecompress(ByteView rom, std::int64_t start, std::int64_t end, std::size_t most)
{
    end = std::min<std::int64_t>(end, std::int64_t(rom.size()));
    if (start < 0 || start >= end)
        return std::nullopt;
    std::int64_t at = start;
    const auto next = [&]() -> std::optional<std::uint8_t> {
        if (at >= end)
            return std::nullopt;
        return rom[std::size_t(at++)];
    };
    Bytes out;
    for (;;) {
        const std::optional<std::uint8_t> first = next();
        if (!first)
            return std::nullopt;
        // Must come before the split into command and count, where FF would pass for the start of
        // a long count.
        if (*first == endOfData)
            return out;
        int command = *first >> 5;
        std::size_t count = (*first & 0x1F) + 1u;
        if (command == longCount) {
            const std::optional<std::uint8_t> low = next();
            if (!low)
                return std::nullopt;
            // E5 0A, for example, is command 1 with a count of 0x10A + 1 = 267.
            command = (*first >> 2) & 7;
            count = ((std::size_t(*first & 3) << 8) | *low) + 1;
        }
        // Checked before the command writes anything, so the output never exceeds the limit, even
        // briefly.
        if (out.size() + count > most)
            return std::nullopt;
        if (command < copiesOutput) {
            if (command == literal) {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::optional<std::uint8_t> byte = next();
                    if (!byte)
                        return std::nullopt;
                    out.push_back(*byte);
                }
                continue;
            }
            std::uint8_t pair[2]{0, 0};
            // Zeros read no byte from the input, so the next command follows at once.
            const int read = command == iterate ? 1 : command == alternate ? 2 : 0;
            for (int i = 0; i < read; ++i) {
                const std::optional<std::uint8_t> byte = next();
                if (!byte)
                    return std::nullopt;
                pair[i] = *byte;
            }
            for (std::size_t i = 0; i < count; ++i)
                out.push_back(command == alternate ? pair[i % 2] : command == zeros ? std::uint8_t(0) : pair[0]);
            continue;
        }
        const std::optional<std::uint8_t> high = next();
        if (!high)
            return std::nullopt;
        std::int64_t from;
        if (*high & offsetBack) {
            // 80 names the last byte written and 83 the fourth from the end.
            from = std::int64_t(out.size()) - (*high & 0x7F) - 1;
        } else {
            const std::optional<std::uint8_t> low = next();
            if (!low)
                return std::nullopt;
            from = std::int64_t(*high) << 8 | *low;
        }
        // The first byte read, and the last read backwards, must be written
        // already; a copy forwards may read what it writes itself.
        const std::int64_t last = command == reversed ? from - std::int64_t(count) + 1 : from;
        if (from < 0 || last < 0 || from >= std::int64_t(out.size()))
            return std::nullopt;
        // Bytes are fetched one at a time by index, since push_back may move the buffer and a
        // forward copy may overlap itself: with only AA written, offset 0 and count 3 add AA AA
        // AA.
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t source = command == reversed ? from - std::int64_t(i) : from + std::int64_t(i);
            const std::uint8_t byte = out[std::size_t(source)];
            out.push_back(command == flipped ? bitsReversed(byte) : byte);
        }
    }
}
