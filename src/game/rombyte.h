#ifndef QUENVALE_GAME_ROMBYTE_H
#define QUENVALE_GAME_ROMBYTE_H

#include "bytes/bytes.h"
#include "game/gametables.h"

#include <algorithm>
#include <optional>

// The byte at offset of a ROM; nothing for a place outside it.
inline std::optional<std::uint8_t> byteAt(ByteView rom, std::int64_t offset)
{
    if (offset < 0 || offset >= sizeOf(rom))
        return std::nullopt;
    return rom[std::size_t(offset)];
}

// The byte at offset when it lies in the given bank; nothing outside the
// bank or the ROM.
inline std::optional<std::uint8_t> byteInBank(ByteView rom, int bank, std::int64_t offset)
{
    if (offset < bankStart(bank) || offset >= bankEnd(bank))
        return std::nullopt;
    return byteAt(rom, offset);
}

// The offset of what code running in a bank reads at an address: below
// 0x4000 the home bank, which is always seen there, then the bank itself.
// Nothing for the addresses above, the console's memory, for the switchable
// addresses seen from the home bank, which switches banks in but is none of
// them, and for a place outside the ROM.
inline std::optional<std::int64_t> offsetSeenFrom(ByteView rom, int bank, std::uint16_t address)
{
    if (address >= 2 * bankSize || (address >= bankSize && bank == 0))
        return std::nullopt;
    const std::int64_t offset = address < bankSize ? address : romOffset(bank, address);
    if (offset >= sizeOf(rom))
        return std::nullopt;
    return offset;
}

// The little-endian word at offset; nothing when either byte lies outside
// the ROM.
inline std::optional<std::uint16_t> wordAt(ByteView rom, std::int64_t offset)
{
    const std::optional<std::uint8_t> low = byteAt(rom, offset);
    const std::optional<std::uint8_t> high = byteAt(rom, offset + 1);
    if (!low || !high)
        return std::nullopt;
    return std::uint16_t(*low | *high << 8);
}

// The name at offset of bytes, up to the end-of-name byte, when that comes
// within length bytes of it and of the end of bytes; nothing otherwise.
inline std::optional<Bytes> nameAt(ByteView bytes, std::int64_t offset, int length)
{
    if (offset < 0 || offset >= sizeOf(bytes))
        return std::nullopt;
    const ByteView text = bytes.subspan(std::size_t(offset), std::size_t(std::min<std::int64_t>(length + 1, sizeOf(bytes) - offset)));
    const auto end = std::find(text.begin(), text.end(), nameEnd);
    if (end == text.end())
        return std::nullopt;
    return Bytes(text.begin(), end);
}

#endif
