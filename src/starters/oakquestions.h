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

// Oak's questions in the words a build gave them, each ball's laid out for
// the species it gives after the change (after) instead of the one it gave
// (before): where the question names the old species as the ROM's name
// table spells it, and its first type by the ROM's name of the type or by
// Oak's word for it, in capitals, in small letters or with a capital first,
// those words name the new species and its type instead, spelt the same
// way. The questions keep their order in the block; where they do not fit,
// the longest first gives way to its first line and the new name alone
// ("Bulbasaur?"), until they do. Nothing when a question is no whole text
// of the block, does not name the old species, names another type than its
// own, or the first lines alone do not fit.
std::optional<OakQuestions> rewordOakQuestions(ByteView rom, const OakQuestionsPlace &place, const Starters &before,
                                               const Starters &after);

// Where the block of questions in a build's own words ends: the three texts
// from the far-text commands lie one after another from the first, each up
// to its end, and the block goes on over the end-of-name bytes that follow
// the last (the rest of a block laid out shorter). Nothing when they do not.
std::optional<std::int64_t> ownWordsBlockEnd(ByteView rom, const std::array<std::int64_t, 3> &commands);

// The size of the block of questions: as long as the released three
// questions, with the names and types of the ROM's tables, as the game's
// source lays them out one after another.
std::int64_t oakQuestionsBlockSize(ByteView rom);

#endif
