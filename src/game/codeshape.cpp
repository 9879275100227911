/*
 * Finds the places in a ROM where a CodeShape fits. matchesIn narrows the offsets and hands each
 * candidate to matchAt, which first rejects on the fixed bytes and then collects starters and
 * captures into a ShapeMatch. onlyMatch turns the list into an answer only when it is unambiguous.
 */
#include "game/codeshape.h"

#include <algorithm>
#include <cstring>

namespace {

// Captures value as letter; false when the letter holds another value.
bool capture(ShapeMatch &match, std::uint8_t letter, std::int64_t value)
{
    std::optional<std::int64_t> &held = match.captures[letter];
    if (held && *held != value)
        return false;
    held = value;
    return true;
}

} // namespace

std::optional<ShapeMatch> matchAt(ByteView rom, std::int64_t offset, const CodeShape &shape)
{
    using Kind = ShapeToken::Kind;
    // The length is subtracted from the size rather than added to offset, so a huge offset cannot
    // overflow.
    if (offset < 0 || offset > sizeOf(rom) - std::int64_t(shape.length()))
        return std::nullopt;
    // Most places are told apart by their fixed bytes alone.
    for (std::size_t i = 0; i < shape.length(); ++i) {
        if (shape[i].kind == Kind::Fixed && rom[std::size_t(offset) + i] != shape[i].value)
            return std::nullopt;
    }
    ShapeMatch match;
    match.offset = offset;
    for (std::size_t i = 0; i < shape.length(); ++i) {
        const ShapeToken &token = shape[i];
        const std::int64_t at = offset + std::int64_t(i);
        const std::uint8_t byte = rom[std::size_t(at)];
        switch (token.kind) {
        // Fixed bytes passed in the first loop, and WordHigh was read together with the WordLow
        // before it.
        case Kind::Fixed:
        case Kind::Any:
        case Kind::WordHigh:
            break;
        case Kind::Starter:
            match.starters[match.starterCount++] = {at, token.value};
            break;
        case Kind::Byte:
            if (!capture(match, token.value, byte))
                return std::nullopt;
            break;
        case Kind::WordLow:
            // The next byte exists, since CodeShape adds a WordHigh after each WordLow: bytes 34
            // 12 give 0x1234.
            if (!capture(match, token.value, byte | rom[std::size_t(at + 1)] << 8))
                return std::nullopt;
            break;
        case Kind::Jump:
            // Counted from the byte after the displacement: FE at 0x100 is -2 and gives 0xFF.
            if (!capture(match, token.value, at + 1 + std::int8_t(byte)))
                return std::nullopt;
            break;
        }
    }
    return match;
}

std::vector<ShapeMatch> matchesIn(ByteView rom, std::int64_t from, std::int64_t to, const CodeShape &shape)
{
    std::vector<ShapeMatch> matches;
    from = std::max<std::int64_t>(from, 0);
    // The end itself is not tried: with a ROM of 10 bytes and a shape of 3, it becomes at most 8,
    // so 7 is the last offset.
    to = std::min(to, sizeOf(rom) - std::int64_t(shape.length()) + 1);
    // A shape that starts with a byte is looked for by that byte with
    // memchr, which goes through a whole bank, or the whole ROM, in a few
    // microseconds.
    const bool byFirstByte = shape[0].kind == ShapeToken::Kind::Fixed;
    const std::uint8_t *const start = rom.data();
    for (std::int64_t at = from; at < to; ++at) {
        if (byFirstByte) {
            const void *found = std::memchr(start + at, shape[0].value, std::size_t(to - at));
            if (!found)
                break;
            at = static_cast<const std::uint8_t *>(found) - start;
        }
        if (std::optional<ShapeMatch> match = matchAt(rom, at, shape))
            matches.push_back(*match);
    }
    return matches;
}

std::optional<ShapeMatch> onlyMatch(const std::vector<ShapeMatch> &matches)
{
    if (matches.size() != 1)
        return std::nullopt;
    return matches.front();
}
