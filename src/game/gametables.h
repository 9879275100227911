#ifndef QUENVALE_GAME_GAMETABLES_H
#define QUENVALE_GAME_GAMETABLES_H

#include <cstdint>

// What the tables of Red and Blue, and of the games built from their source,
// hold of each species, its moves and items, record by record; where each
// table lies is found in the game's code (tablefinder.h). A species number
// counts from 1; 0 and the numbers past the last species have no entry.

inline constexpr int lastSpeciesNumber = 0xBE;

// The byte that ends a name in the game's own characters.
inline constexpr std::uint8_t nameEnd = 0x50;

// The names: 10 bytes a species, in the game's own characters, ended by
// nameEnd when shorter.
inline constexpr int speciesNameLength = 10;

// The Pokédex number of each species, a byte each; 0 for one that is no
// Pokémon.

// The base data of Pokédex numbers 1 to 150, 28 bytes each, and of Mew (151),
// which stands apart in Red and Blue. Its first type is the byte at firstTypeInBaseData.
inline constexpr int baseDataLength = 28;
inline constexpr int lastPokedexNumberInBaseData = 150;
inline constexpr int mewPokedexNumber = 151;
inline constexpr int lastPokedexNumber = mewPokedexNumber;
inline constexpr int firstTypeInBaseData = 6;

// The evolutions: two bytes a species, little-endian, the address in the
// table's bank of that species' list of evolutions. A list holds entries
// (by level: kind, level, species; by an item: kind, item, level, species;
// by trade: kind, level, species) and ends with listEnd. The species'
// learnset follows in the same bank: a level and a move for each move it
// learns, in order of level, ended by listEnd.
enum EvolutionKind : std::uint8_t { listEnd = 0x00, byLevel = 0x01, byItem = 0x02, byTrade = 0x03 };

// A switchable bank is seen by the game at 0x4000 to 0x7FFF.
inline constexpr std::int64_t bankSize = 0x4000;
inline constexpr std::int64_t romOffset(int bank, std::uint16_t address)
{
    return bank * bankSize + (address - bankSize);
}
// Where the game sees an offset of a switchable bank.
inline constexpr std::uint16_t bankAddress(std::int64_t offset)
{
    return std::uint16_t(offset % bankSize + bankSize);
}
// The bank an offset lies in.
inline constexpr int bankOf(std::int64_t offset)
{
    return int(offset / bankSize);
}
// The offsets where a bank starts, and where the next starts.
inline constexpr std::int64_t bankStart(int bank)
{
    return bank * bankSize;
}
inline constexpr std::int64_t bankEnd(int bank)
{
    return (bank + 1) * bankSize;
}

// What the Pokémon chooser shows beside its list, as the game's Pokédex and
// status screen have it.
//
// In a Pokémon's base data, its second type (the first again for a Pokémon
// of one type), its front picture's size in tiles (high nibble height, low
// nibble width) and the picture's address in its bank, little-endian.
inline constexpr int secondTypeInBaseData = 7;
inline constexpr int pictureSizeInBaseData = 10;
inline constexpr int frontPictureInBaseData = 11;
// The names of the types: a pointer (little-endian, in the table's bank) for
// each type byte below typeCount, to the name in the game's characters
// ended by the end-of-name byte.
inline constexpr int typeCount = 0x1B;
// The Super Game Boy palettes: the number of each Pokémon's palette, a byte
// for each Pokédex number from 0 (0 for none), and the palettes, 8 bytes
// each: four colours of 15 bits, little-endian, with red in bits 0 to 4,
// green in 5 to 9, blue in 10 to 14, from the colour of the lightest shade
// to that of the darkest.
inline constexpr int sgbPaletteLength = 8;
inline constexpr int sgbPaletteCount = 0x25;

// What the chooser's card tells of a Pokémon as Oak gives it.
//
// In its base data, the five base stats from baseStatsInBaseData on, a byte
// each (HP, Attack, Defense, Speed, Special), and the moves it knows at level
// 1 from levelOneMovesInBaseData on, a move number each, 0 for none. The
// level Oak's Pokémon have.
inline constexpr int baseStatsInBaseData = 1;
inline constexpr int baseStatCount = 5;
inline constexpr int levelOneMovesInBaseData = 15;
inline constexpr int starterLevel = 5;
// The moves, numbered from 1 to moveCount: moveLength bytes each, the power
// at powerInMove (0 for a move that deals no damage of its own).
inline constexpr int moveLength = 6;
inline constexpr int powerInMove = 2;
inline constexpr int moveCount = 0xA5;
// The names of the moves and of the items, numbered from 1: one after another in the game's own characters, each ended by nameEnd.
// Only the items below the first TM or HM (0xC4) have names in the list, and
// not all of them: namedItemCount. The game copies a name into a buffer of
// nameBufferLength bytes, the end included.
inline constexpr int namedItemCount = 0x61;
inline constexpr int nameBufferLength = 20;

// Where the English Red and Blue ROMs keep the tables: what findGameTables()
// finds in them, and where the tests' fixture lays its tables out.
inline constexpr std::int64_t speciesNamesOffset = 0x1C21E;
inline constexpr std::int64_t pokedexNumbersOffset = 0x41024;
inline constexpr std::int64_t baseDataOffset = 0x383DE;
inline constexpr std::int64_t mewBaseDataOffset = 0x425B;
inline constexpr std::int64_t evolutionPointersOffset = 0x3B05C;
inline constexpr int evolutionBank = 0x0E;
inline constexpr std::int64_t typeNamePointersOffset = 0x27DAE;
inline constexpr int typeNamesBank = 0x09;
inline constexpr std::int64_t pokemonPaletteNumbersOffset = 0x725C8;
inline constexpr std::int64_t sgbPalettesOffset = 0x72660;
inline constexpr std::int64_t movesOffset = 0x38000;
inline constexpr std::int64_t moveNamesOffset = 0xB0000;
inline constexpr std::int64_t itemNamesOffset = 0x472B;

#endif
