#ifndef QUENVALE_JOHTO_JOHTOSPECIES_H
#define QUENVALE_JOHTO_JOHTOSPECIES_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a Gold, Silver or Crystal ROM says of a species, read from its
// tables; nothing where a table's entry lies outside the ROM or is not
// whole.

// Whether a number is a species of these games (01 to FB).
bool isJohtoSpecies(std::uint8_t species);

// The species' name in the game's characters, without its end.
std::optional<Bytes> johtoSpeciesName(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The name of the species' first type in the game's characters, its
// capital letters made small ("FIRE" gives "fire").
std::optional<Bytes> johtoTypeWord(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The names of the species' types as the ROM has them ("FIRE"), one for a
// species of a single type.
std::vector<Bytes> johtoTypeNames(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The species' base stats: HP, Attack, Defense, Speed, Special Attack and
// Special Defense.
std::optional<std::array<std::uint8_t, 6>> johtoBaseStats(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The size of the species' front picture (55 for 5 x 5 tiles).
std::optional<std::uint8_t> johtoPictureSize(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The species' line: the species, the first evolution its entry lists,
// and that one's first; shorter where the line ends earlier.
std::vector<std::uint8_t> johtoLine(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// An evolution of a species as its entry lists it: the kind (johtotables.h),
// its parameter (the level, the item, the item held at the trade or FF, the
// time of day of happiness), for the kind by Attack and Defense the
// comparison, and the species it evolves into.
struct JohtoEvolution
{
    std::uint8_t kind;
    std::uint8_t parameter;
    std::uint8_t comparison;
    std::uint8_t into;

    bool operator==(const JohtoEvolution &) const = default;
};

// The species' evolutions, in the order of its entry; nothing for a list
// that does not end within its bank or names a kind the games do not have.
std::optional<std::vector<JohtoEvolution>> johtoEvolutions(ByteView rom, const JohtoTables &tables, std::uint8_t species);

// The four moves the game's FillMoves gives the species at a level: every
// move of its level-up list at or below the level, in order, none twice,
// the oldest dropped once four are known, 00 for an empty slot.
std::optional<std::array<std::uint8_t, 4>> johtoFillMoves(ByteView rom, const JohtoTables &tables,
                                                          std::uint8_t species, std::uint8_t level);

#endif
