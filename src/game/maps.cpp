#include "game/maps.h"

#include "game/codeshape.h"
#include "game/gametables.h"
#include "game/rombyte.h"

namespace {

// In the home bank, the loading of a map's header: the header's address
// from the table of pointers (P) by the map's number doubled (wCurMap, C).
constexpr CodeShape loadMapHeader{"21 @P FA @C CB 27 30 01 24 85 6F 30 01 24 2A 66 6F"};
// In the home bank, the switch to a map's bank: the bank of the table of
// banks (K) is switched in, and the map's bank read from it (B) by the
// map's number.
constexpr CodeShape switchToMapBank{"E5 C5 4F 06 00 3E #K CD .. .. 21 @B 09 7E"};

// In a map's header: the bank's address of its text pointers, then its
// script.
constexpr int textPointersInHeader = 5;
constexpr int scriptInHeader = 7;

} // namespace

std::optional<MapTables> mapTables(ByteView rom)
{
    const std::optional<ShapeMatch> load = onlyMatch(matchesIn(rom, 0, bankSize, loadMapHeader));
    const std::optional<ShapeMatch> banks = onlyMatch(matchesIn(rom, 0, bankSize, switchToMapBank));
    if (!load || !banks)
        return std::nullopt;
    const std::optional<std::int64_t> pointers = offsetSeenFrom(rom, 0, load->word('P'));
    const std::optional<std::int64_t> bankTable = offsetSeenFrom(rom, banks->byte('K'), banks->word('B'));
    if (!pointers || !bankTable)
        return std::nullopt;
    return MapTables{*bankTable, *pointers};
}

std::optional<MapHeader> mapHeader(ByteView rom, const MapTables &tables, std::uint8_t map)
{
    const std::optional<std::uint8_t> bank = byteAt(rom, tables.headerBanks + map);
    const std::optional<std::uint16_t> address = wordAt(rom, tables.headerPointers + 2 * map);
    if (!bank || !address)
        return std::nullopt;
    const std::optional<std::int64_t> offset = offsetSeenFrom(rom, *bank, *address);
    if (!offset)
        return std::nullopt;
    const std::optional<std::uint16_t> texts = wordAt(rom, *offset + textPointersInHeader);
    const std::optional<std::uint16_t> script = wordAt(rom, *offset + scriptInHeader);
    if (!texts || !script)
        return std::nullopt;
    const std::optional<std::int64_t> textsOffset = offsetSeenFrom(rom, *bank, *texts);
    const std::optional<std::int64_t> scriptOffset = offsetSeenFrom(rom, *bank, *script);
    if (!textsOffset || !scriptOffset)
        return std::nullopt;
    return MapHeader{*bank, *textsOffset, *scriptOffset};
}

std::optional<std::int64_t> mapText(ByteView rom, const MapHeader &map, int number)
{
    const std::optional<std::uint16_t> address = wordAt(rom, map.textPointers + 2 * (number - 1));
    if (!address)
        return std::nullopt;
    return offsetSeenFrom(rom, map.bank, *address);
}
