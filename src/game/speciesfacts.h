#ifndef QUENVALE_GAME_SPECIESFACTS_H
#define QUENVALE_GAME_SPECIESFACTS_H

#include "bytes/bytes.h"
#include "game/gametables.h"
#include "game/tablefinder.h"

#include <array>
#include <optional>
#include <vector>

// What a ROM built from the source of Red or Blue says of a species number,
// read from the game's own tables where findGameTables() found them. A table
// not found, and places outside the ROM, read as no answer.

// The species' name as the game spells it, in its own characters; nothing
// for a number past the name table.
std::optional<Bytes> gameSpeciesName(ByteView rom, const GameTables &tables, std::uint8_t species);

// The species' Pokédex number, 0 for a number that is no Pokémon.
int pokedexNumber(ByteView rom, const GameTables &tables, std::uint8_t species);

// The base data of the Pokémon with a Pokédex number from 1 to 151: its
// record of baseDataLength bytes.
std::optional<ByteView> baseData(ByteView rom, const GameTables &tables, int pokedexNumber);

// The first type of the Pokémon with a Pokédex number from 1 to 151.
std::optional<std::uint8_t> firstType(ByteView rom, const GameTables &tables, int pokedexNumber);

// Its second type; the same as the first for a Pokémon of one type.
std::optional<std::uint8_t> secondType(ByteView rom, const GameTables &tables, int pokedexNumber);

// A type's name as the game's status screen shows it, in the game's own
// characters ("ELECTRIC"); nothing for a byte past the table of names, a
// pointer outside its bank, or a name that does not end within
// speciesNameLength characters.
std::optional<Bytes> typeName(ByteView rom, const GameTables &tables, std::uint8_t type);

// The five base stats of the Pokémon with a Pokédex number from 1 to 151,
// in the order of its base data: HP, Attack, Defense, Speed, Special.
using BaseStats = std::array<std::uint8_t, baseStatCount>;
std::optional<BaseStats> baseStats(ByteView rom, const GameTables &tables, int pokedexNumber);

// Where a species' list of evolutions begins, its learnset after it, in
// the bank of the evolutions' table; nothing for a number with no entry, or a pointer
// outside the ROM or the bank.
std::optional<std::int64_t> evolutionList(ByteView rom, const GameTables &tables, std::uint8_t species);

// One way a species evolves: by reaching a level, by an item (its number),
// or by trade; and the species it becomes.
struct Evolution
{
    EvolutionKind kind;
    std::uint8_t level; // by level; 1 for the others, as the game has it
    std::uint8_t item;  // by an item; 0 for the others
    std::uint8_t species;

    friend bool operator==(const Evolution &, const Evolution &) = default;
};

// Its evolutions in the order of its list; none for a species that does
// not evolve. Nothing when the list lies outside the ROM or its bank, does
// not end there, or holds an entry of an unknown kind or one that gives a
// number with no species entry.
std::optional<std::vector<Evolution>> evolutions(ByteView rom, const GameTables &tables, std::uint8_t species);

// The species the given one evolves into first, or the species itself when
// it does not evolve (or is past the evolution table).
std::uint8_t evolved(ByteView rom, const GameTables &tables, std::uint8_t species, int times = 1);

#endif
