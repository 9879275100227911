/*
 * Finds move and item names by number: both lookups give listedName() their list's start and
 * highest number, and it walks the list from the first name, since names vary in length.
 */
#include "game/gamenames.h"

#include "game/gametables.h"
#include "game/rombyte.h"

#include <algorithm>

namespace {

// The name numbered number (from 1) of the list at listStart holding count
// names.
std::optional<Bytes> listedName(ByteView rom, std::optional<std::int64_t> listStart, int count, int number)
{
    if (!listStart)
        return std::nullopt;
    const std::int64_t offset = *listStart;
    if (number < 1 || number > count || offset < 0 || offset >= sizeOf(rom))
        return std::nullopt;
    // Ending the view here keeps the search for name ends from running into the next bank or past
    // the ROM.
    const std::int64_t listEnd = std::min(bankEnd(bankOf(offset)), sizeOf(rom));
    const ByteView list = rom.subspan(std::size_t(offset), std::size_t(listEnd - offset));
    auto start = list.begin();
    // Number 1 passes no end; number 3 passes two and starts on the byte after the second.
    for (int passed = 1; passed < number; ++passed) {
        const auto end = std::find(start, list.end(), nameEnd);
        if (end == list.end())
            return std::nullopt;
        start = end + 1;
    }
    return nameAt(list, start - list.begin(), nameBufferLength - 1); // the buffer holds the end too
}

} // namespace

std::optional<Bytes> moveName(ByteView rom, const GameTables &tables, std::uint8_t move)
{
    return listedName(rom, tables.moveNames, moveCount, move);
}

std::optional<Bytes> itemName(ByteView rom, const GameTables &tables, std::uint8_t item)
{
    return listedName(rom, tables.itemNames, namedItemCount, item);
}
