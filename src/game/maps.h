#ifndef QUENVALE_GAME_MAPS_H
#define QUENVALE_GAME_MAPS_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>

// Where the game keeps its maps' headers: a table of each map's bank, and a
// table of the address of each map's header in that bank, both by the map's
// number. Found through the home bank's code that reads them, wherever a
// build puts them.
struct MapTables
{
    std::int64_t headerBanks;
    std::int64_t headerPointers;
};
std::optional<MapTables> mapTables(ByteView rom);

// What a map's header says: the bank of the map's code and texts, and the
// offsets of its table of texts (an address for each text number, from 1)
// and of its script, the routine the game runs on the map at every step.
struct MapHeader
{
    int bank;
    std::int64_t textPointers;
    std::int64_t script;
};
std::optional<MapHeader> mapHeader(ByteView rom, const MapTables &tables, std::uint8_t map);

// The offset of a map's text, by its number; nothing when the table's
// entry lies outside the ROM or names no address of the map's bank.
std::optional<std::int64_t> mapText(ByteView rom, const MapHeader &map, int number);

#endif
