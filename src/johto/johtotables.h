#ifndef QUENVALE_JOHTO_JOHTOTABLES_H
#define QUENVALE_JOHTO_JOHTOTABLES_H

#include <cstddef>
#include <cstdint>
#include <string_view>

// In a namespace of their own: Red and Blue's tables (game/gametables.h)
// name some of the same things.
namespace johto {

// What Gold, Silver and Crystal keep in their tables, and how their entries
// are laid out. The places of the tables themselves are found through the
// game's code (johtoshapes.h).

// The species: the Pokédex number, 01 to FB. FC to FF are none (FD is the
// egg). Unown, whose picture Crystal cannot show at the ball.
inline constexpr std::uint8_t lastSpecies = 0xFB;
inline constexpr std::uint8_t eggSpecies = 0xFD;
inline constexpr std::uint8_t unownSpecies = 0xC9;

// The names of the species: ten bytes each, ended by 50 when shorter.
inline constexpr int speciesNameLength = 10;
inline constexpr std::uint8_t textEnd = 0x50;

// The base data: 32 bytes a species, with its six base stats, its two
// types and the size of its front picture (55 for 5 x 5 tiles).
inline constexpr int baseDataSize = 0x20;
inline constexpr int baseDataStats = 1;
inline constexpr int baseDataFirstType = 7;
inline constexpr int baseDataPictureSize = 0x11;
inline constexpr std::uint8_t smallPictureSize = 0x55;

// The evolutions and level-up moves of a species: its evolutions, each a
// method, its parameters and the species (the stat method has one more
// parameter), ended by 00; then level and move pairs, ended by 00.
inline constexpr std::uint8_t evolveByStat = 5;
inline constexpr int movesKnown = 4;

// The maps: a table of each group's first map header; a header of 9 bytes
// whose bytes 0 and 3-4 name the map's attributes; the attributes, whose
// bytes 6 and 9-10 name the bank of its scripts and its events there.
inline constexpr int mapHeaderSize = 9;
inline constexpr int headerAttributesBank = 0;
inline constexpr int headerAttributes = 3;
inline constexpr int attributesScriptBank = 6;
inline constexpr int attributesEvents = 9;
// The events: two filler bytes, then the warps, the coordinate events, the
// background events and the objects, each a count and its entries.
inline constexpr int eventsFiller = 2;
inline constexpr int warpSize = 5;
inline constexpr int coordEventSize = 8;
inline constexpr int bgEventSize = 5;
inline constexpr int objectSize = 13;
// The most objects a map holds besides the player.
inline constexpr int mostObjects = 15;
// In an object: its x coordinate, its kind in the low nibble (0 runs a
// script) and the script's address.
inline constexpr int objectX = 2;
inline constexpr int objectKind = 7;
inline constexpr int objectScript = 9;

// The trainers' parties: the name ended by 50, the kind of party (bit 0:
// each member lists four moves; bit 1: an item), then the members (level,
// species, item, moves), ended by FF.
inline constexpr std::uint8_t partyEnd = 0xFF;
inline constexpr std::uint8_t partyWithMoves = 1;
inline constexpr std::uint8_t partyWithItems = 2;
inline constexpr int trainerNameLength = 11;

// The text of Elm's questions: the text's start, a new line, its next
// line, its end; the fixed words of each form in the game's characters
// (", the", " #MON?", "?"), and where the capital letters and their small
// ones lie.
inline constexpr std::uint8_t textStart = 0x00;
inline constexpr std::uint8_t textLine = 0x4F;
inline constexpr std::uint8_t textCont = 0x55;
inline constexpr std::uint8_t textDone = 0x57;
inline constexpr std::string_view commaThe = "\xF4\x7F\xB3\xA7\xA4";
inline constexpr std::string_view spacePokemonQuestion = "\x7F\x54\x8C\x8E\x8D\xE6";
inline constexpr std::string_view questionMark = "\xE6";
inline constexpr std::uint8_t capitalA = 0x80;
inline constexpr std::uint8_t capitalZ = 0x99;
inline constexpr std::uint8_t smallA = 0xA0;
// The longest question the block may hold, so that a wrong block is not
// read far.
inline constexpr int longestQuestionBlock = 0x200;

// Pokémon Stadium 2's table in the last 0x208 bytes of a 2 MiB ROM: "N64PS3",
// a CRC of the checksums, and a checksum of each half bank, 0xFEFE plus its
// bytes, high byte first (stadiumchecksums.h says how they are counted).
inline constexpr std::int64_t stadiumRomSize = 0x200000;
inline constexpr std::int64_t stadiumTableSize = 0x208;
inline constexpr std::string_view stadiumMagic = "N64PS3";
inline constexpr std::int64_t stadiumHalfBank = 0x2000;
inline constexpr std::uint16_t stadiumStart = 0xFEFE;
inline constexpr std::uint16_t stadiumPolynomial = 0xC387;

// The pictures: six bytes a species in the table of pictures (and an Unown
// form in its own), the front picture's bank byte and address first; the
// picture decompressed into a buffer of 0x80 tiles, 16 bytes a tile, in
// columns of tiles top to bottom; its size in tiles in the low nibble of the
// base data's size, 5 to 7; Unown's form A the first of its table.
inline constexpr int picturePointerSize = 6;
inline constexpr std::size_t mostPictureBytes = 0x80 * 16;
inline constexpr int tileBytes = 16;
inline constexpr int smallestPicture = 5;
inline constexpr int largestPicture = 7;
inline constexpr std::uint8_t bankPairsEnd = 0xFF;
// The most pairs Gold and Silver's FixPicBank table is read for.
inline constexpr int mostBankPairs = 0x80;

// The palettes: eight bytes a species, its normal two colours first (15 bits
// each, low byte first), drawn between white and black.
inline constexpr int paletteSize = 8;
inline constexpr std::uint16_t white = 0x7FFF;
inline constexpr std::uint16_t black = 0x0000;

// The lists of names of GetName, each entry three bytes: the moves' second,
// the items' fourth; each name ended by 50, the longest 12 characters.
inline constexpr int namesListSize = 3;
inline constexpr int moveNamesList = 1;
inline constexpr int itemNamesList = 3;
inline constexpr int longestName = 12;

// The moves: seven bytes each from move 1, the power third.
inline constexpr int moveSize = 7;
inline constexpr int movePowerField = 2;

// The kinds of evolution: at a level; with an item; by trade (holding an
// item, or FF for none); by happiness (at any time, by day, at night); at a
// level by Attack against Defense (higher, lower, equal).
inline constexpr std::uint8_t evolveByLevel = 1;
inline constexpr std::uint8_t evolveByItem = 2;
inline constexpr std::uint8_t evolveByTrade = 3;
inline constexpr std::uint8_t evolveByHappiness = 4;
inline constexpr std::uint8_t tradeWithoutItem = 0xFF;

} // namespace johto

#endif
