#ifndef QUENVALE_GAME_TABLEFINDER_H
#define QUENVALE_GAME_TABLEFINDER_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

// Where a ROM built from the source of Red and Blue keeps what it knows of
// each species, its moves and items, found through the routines of the game
// that read each table; what gametables.h says of the tables' records holds
// wherever they lie. Each is an offset in the ROM; a table whose routine has
// another shape, or whose place lies outside the ROM, is not found.

// The base data of Pokédex numbers 1 to 150, and Mew's: after them in the
// same table, or apart where the game reads it apart.
struct BaseDataTables
{
    std::int64_t numbered;
    std::int64_t mew;

    friend bool operator==(const BaseDataTables &, const BaseDataTables &) = default;
};

// A table of two-byte addresses (little-endian) into one bank.
struct PointerTable
{
    std::int64_t pointers;
    int bank;

    friend bool operator==(const PointerTable &, const PointerTable &) = default;
};

// The bank of a species' front picture, as the game decides it: the first
// rule that the species number meets (it is the rule's number, or below it),
// or otherwise the last bank.
struct PictureBankRule
{
    enum class Test : std::uint8_t { Equal, Below };
    Test test;
    std::uint8_t number;
    int bank;

    friend bool operator==(const PictureBankRule &, const PictureBankRule &) = default;
};
struct PictureBanks
{
    std::vector<PictureBankRule> rules;
    int otherwise;

    friend bool operator==(const PictureBanks &, const PictureBanks &) = default;
};

// The Super Game Boy palettes: a palette's number for each Pokédex number,
// and the palettes.
struct PaletteTables
{
    std::int64_t numbers;
    std::int64_t palettes;

    friend bool operator==(const PaletteTables &, const PaletteTables &) = default;
};

struct GameTables
{
    std::optional<std::int64_t> speciesNames;   // GetMonName
    std::optional<std::int64_t> pokedexNumbers; // IndexToPokedex, which GetMonHeader calls
    std::optional<BaseDataTables> baseData;     // GetMonHeader
    std::optional<PointerTable> evolutions;     // WriteMonMoves: evolutions, then the learnset
    std::optional<PictureBanks> pictureBanks;   // UncompressMonSprite
    std::optional<PointerTable> typeNames;      // PrintMoveType
    std::optional<PaletteTables> palettes;      // DeterminePaletteID and LoadSGB
    std::optional<std::int64_t> moves;          // WriteMonMoves, for the moves' PP
    std::optional<std::int64_t> moveNames;      // GetMoveName and GetName
    std::optional<std::int64_t> itemNames;      // GetItemName and GetName

    friend bool operator==(const GameTables &, const GameTables &) = default;
};

// The tables of a ROM, each found through the smallest piece of the code
// that reads it, from the home bank's routines: GetMonName, GetMonHeader
// and the predef it calls, UncompressMonSprite, GetMoveName, GetItemName and
// GetName; and the predefs WriteMonMoves, PrintMoveType and LoadSGB, with
// DeterminePaletteID in LoadSGB's bank.
GameTables findGameTables(ByteView rom);

#endif
