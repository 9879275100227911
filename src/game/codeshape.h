#ifndef QUENVALE_GAME_CODESHAPE_H
#define QUENVALE_GAME_CODESHAPE_H

#include "bytes/bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

// A stretch of the game's code or data as its source gives it, byte for
// byte, with the bytes that differ from one build of that source to another
// left free: addresses, jumps, and the starters themselves. Written as
// tokens separated by spaces:
//   3E     this byte
//   ..     any byte
//   S1     any byte: the first starter (S2, S3: the second and third)
//   #A     any byte, captured as A (any letter from A to Z)
//   @A     a little-endian word, two bytes, captured as A
//   >A     a relative jump (jr): its target, as an offset in the ROM,
//          captured as A
// A letter that comes twice must capture the same value both times.
struct ShapeToken
{
    enum class Kind : std::uint8_t { Fixed, Any, Starter, Byte, WordLow, WordHigh, Jump };
    Kind kind = Kind::Any;
    std::uint8_t value = 0; // the byte; the starter's index; the capture's letter, from 0
};

inline constexpr std::size_t maxShapeLength = 48;
inline constexpr std::size_t captureCount = 26;

class CodeShape
{
public:
    consteval CodeShape(std::string_view text)
    {
        std::size_t at = 0;
        while (at < text.size()) {
            if (text[at] == ' ') {
                ++at;
                continue;
            }
            if (at + 1 >= text.size() || (at + 2 < text.size() && text[at + 2] != ' '))
                throw std::logic_error("a token is two characters");
            add(text[at], text[at + 1]);
            at += 2;
        }
        if (m_length == 0)
            throw std::logic_error("a shape is not empty");
        std::size_t starters = 0;
        for (std::size_t i = 0; i < m_length; ++i)
            starters += m_tokens[i].kind == ShapeToken::Kind::Starter;
        if (starters > 3)
            throw std::logic_error("a shape names each starter once at most");
    }

    std::size_t length() const { return m_length; }
    const ShapeToken &operator[](std::size_t index) const { return m_tokens[index]; }

private:
    consteval void push(ShapeToken::Kind kind, std::uint8_t value)
    {
        if (m_length == maxShapeLength)
            throw std::logic_error("the shape is too long");
        m_tokens[m_length++] = {kind, value};
    }

    consteval void add(char first, char second)
    {
        using Kind = ShapeToken::Kind;
        if (first == '.' && second == '.')
            return push(Kind::Any, 0);
        if (first == 'S' && second >= '1' && second <= '3')
            return push(Kind::Starter, std::uint8_t(second - '1'));
        if (second >= 'A' && second <= 'Z') {
            const std::uint8_t letter = std::uint8_t(second - 'A');
            if (first == '#')
                return push(Kind::Byte, letter);
            if (first == '>')
                return push(Kind::Jump, letter);
            if (first == '@') {
                push(Kind::WordLow, letter);
                return push(Kind::WordHigh, letter);
            }
        }
        push(Kind::Fixed, std::uint8_t(hexDigit(first) << 4 | hexDigit(second)));
    }

    static consteval int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::logic_error("not a token");
    }

    std::array<ShapeToken, maxShapeLength> m_tokens{};
    std::size_t m_length = 0;
};

// A starter's byte in a match: where it is, and which starter (0 for S1).
struct ShapeStarter
{
    std::int64_t offset;
    int index;
};

// Where a shape was found, and what its free bytes hold there.
struct ShapeMatch
{
    std::int64_t offset = 0;
    std::array<ShapeStarter, 3> starters{}; // in the order they lie in the ROM
    std::size_t starterCount = 0;
    std::array<std::optional<std::int64_t>, captureCount> captures;

    // The capture of a letter; the shape must capture it.
    std::int64_t operator[](char letter) const { return *captures[std::size_t(letter - 'A')]; }
    std::uint16_t word(char letter) const { return std::uint16_t((*this)[letter]); }
    std::uint8_t byte(char letter) const { return std::uint8_t((*this)[letter]); }
};

// The shape at offset of rom; nothing where it does not fit or would reach
// past the end of rom.
std::optional<ShapeMatch> matchAt(ByteView rom, std::int64_t offset, const CodeShape &shape);

// Every offset from offset from up to offset to at which the shape fits,
// the whole of it within rom.
std::vector<ShapeMatch> matchesIn(ByteView rom, std::int64_t from, std::int64_t to, const CodeShape &shape);

// The one match of matches; nothing when there are none or several.
std::optional<ShapeMatch> onlyMatch(const std::vector<ShapeMatch> &matches);

#endif
