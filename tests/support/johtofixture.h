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
// (7 x 7). The balls hold Cyndaquil, Totodile and Chikorita.
struct JohtoFixture
{
    // Moved, the balls' scripts, the rival's parties and the opening's code
    // lie this many bytes later.
    int scriptShift = 0;
    int partyShift = 0;
    int openingShift = 0;
    Bytes build() const;
};

// Where the fixture keeps what the tests look at.
inline constexpr std::int64_t fixtureBallScripts = 0x4300;  // the first ball's; the others 0x40 apart
inline constexpr std::int64_t fixtureQuestions = 0x4500;
inline constexpr std::int64_t fixtureRivalParty = 0x10102; // the first party, unmoved
inline constexpr std::uint8_t fixtureOnix = 0x5F;
inline constexpr std::uint8_t fixturePikachu = 0x19;
inline constexpr std::uint8_t fixtureMew = 0x97;

#endif
