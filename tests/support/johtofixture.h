#ifndef QUENVALE_TESTS_JOHTOFIXTURE_H
#define QUENVALE_TESTS_JOHTOFIXTURE_H

#include "bytes/bytes.h"

#include <cstdint>

// A small Gold-like ROM of eight banks, made for the tests: the code the
// finder reads (the map tables, the base data, the names, the type names,
// FillMoves, the trainers' parties), one map with Elm's three Poké Balls,
// their question block and, in the same bank of scripts, the rival's
// battle; his parties (Chikorita's line at 5 and, listing moves, at 22),
// the opening, and the tables of names, base data, types and evolutions for
// the few species the tests use, each with a 5 x 5 front picture but Onix
// (7 x 7). The balls hold Cyndaquil, Totodile and Chikorita. For the cards:
// the code that loads a front picture with FixPicBank (Gold's, or
// Crystal's), the pictures' tables (Pikachu's picture, which every species
// of the fixture shares but Onix, and Unown's form A), the palettes, GetName
// with the lists of move and item names, and the moves' powers.
struct JohtoFixture
{
    // Moved, the balls' scripts, the rival's parties and the opening's code
    // lie this many bytes later.
    int scriptShift = 0;
    int partyShift = 0;
    int openingShift = 0;
    // Crystal's code for the pictures, with FixPicBank's table of banks.
    bool crystalPictures = false;
    Bytes build() const;
};

// Where the fixture keeps what the tests look at.
inline constexpr std::int64_t fixtureBallScripts = 0x4300;  // the first ball's; the others 0x40 apart
inline constexpr std::int64_t fixtureQuestions = 0x4500;
inline constexpr std::int64_t fixtureRivalParty = 0x10102; // the first party, unmoved
inline constexpr std::uint8_t fixtureOnix = 0x5F;
inline constexpr std::uint8_t fixturePikachu = 0x19;
inline constexpr std::uint8_t fixtureMew = 0x97;
inline constexpr std::uint8_t fixtureMagikarp = 0x81; // knows SPLASH alone
inline constexpr std::uint8_t fixtureUnown = 0xC9;
// The table of the evolutions and moves (a word for each species from 01), a
// free stretch of its bank for the tests' own entries, and the item numbers
// the item names list names.
inline constexpr std::int64_t fixtureEvolutionsTable = 0xC500;
inline constexpr std::int64_t fixtureFreeEvolutions = 0xF000;
inline constexpr std::uint8_t fixtureMoonStone = 0x08;
inline constexpr std::uint8_t fixtureMetalCoat = 0x8F;
// The pictures: the table of pointers, Unown's, Pikachu's compressed picture
// and its palette.
inline constexpr std::int64_t fixturePicturePointers = 0x18000;
inline constexpr std::int64_t fixtureUnownPointers = 0x1C000;
inline constexpr std::int64_t fixturePikachuPicture = 0x1C100;
inline constexpr std::int64_t fixturePalettes = 0x18D00;
inline constexpr std::uint16_t fixturePikachuLight = 0x7C00;
inline constexpr std::uint16_t fixturePikachuDark = 0x0010;

#endif
