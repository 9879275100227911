#ifndef QUENVALE_STARTERS_OAKQUESTIONS_H
#define QUENVALE_STARTERS_OAKQUESTIONS_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"
#include "starters/starterlayout.h"

#include <array>
#include <cstdint>
#include <optional>

// Oak's three questions, laid out to fill their block, and the address at
// which the game sees each one: the first, second and third ball's.
struct OakQuestions
{
    Bytes block;
    std::array<std::uint16_t, 3> addresses;
};

// The questions for the species the three balls give, in the game's own
// words, with the name and first type the ROM's tables give each species.
// A question names the type too ("So! You want the" / "fire #MON," /
// "CHARMANDER?") while all three fit in the block; otherwise the longest of
// those forms gives way to the short one ("So! You want" / "CHARMANDER?")
// until they do. A species that is no Pokémon gets the short form, and a
// number past the name table the name "this #MON". The questions fill the
// block from its start one after another, and the rest of it is filled
// with the game's end-of-name byte. Nothing for a block too small for the
// three short forms (the games' holds the three full ones).
std::optional<OakQuestions> layOutOakQuestions(ByteView rom, const OakQuestionsPlace &place, const Starters &species);

// Whether the ROM holds the questions as the games and this program leave
// them: the block, byte for byte, and the three far-text commands of the lab
// (the command, the address low and high, the block's bank) pointing at its
// questions, as laid out for the species the balls gave before the change
// (before) or for the released three. That checks at once where the block
// and its questions lie, where it ends, and the ROM's tables of names,
// Pokédex numbers and types that the questions are made of. A ROM whose texts
// or tables another tool has changed keeps its questions.
bool oakQuestionsInPlace(ByteView rom, const OakQuestionsPlace &place, const Starters &before);

// The size of the block of questions: as long as the released three
// questions, with the names and types of the ROM's tables, as the game's
// source lays them out one after another.
std::int64_t oakQuestionsBlockSize(ByteView rom);

#endif
