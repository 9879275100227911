#ifndef QUENVALE_JOHTO_ELMQUESTIONS_H
#define QUENVALE_JOHTO_ELMQUESTIONS_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <array>
#include <cstdint>
#include <optional>

// Elm's three questions as the change lays them out for three starters:
// each the question's first line as the ROM has it, then the name and its
// type ("CYNDAQUIL, the / fire #MON?"), or the name alone ("CYNDAQUIL?")
// where the three full forms do not fit; the longest full form is
// shortened first (the earlier ball on a tie), until they fit. They are
// laid out from the block's start in ball order, the rest filled with 50:
// the block's new bytes, and the address each ball's writetext takes.
struct ElmQuestions
{
    Bytes block;
    std::array<std::uint16_t, 3> addresses;
};

// Nothing when a first line, a name or a type word cannot be read, or the
// three do not fit even in their short forms.
std::optional<ElmQuestions> layOutElmQuestions(ByteView rom, const JohtoTables &tables,
                                               const ElmQuestionsPlace &place, const JohtoStarters &starters);

// Whether the block and the writetexts are as the change lays them out for
// the starters the ROM holds now: only then are they rewritten.
bool elmQuestionsInPlace(ByteView rom, const JohtoTables &tables, const ElmQuestionsPlace &place,
                         const JohtoStarters &starters);

#endif
