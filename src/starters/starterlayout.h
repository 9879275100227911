#ifndef QUENVALE_STARTERS_STARTERLAYOUT_H
#define QUENVALE_STARTERS_STARTERLAYOUT_H

#include "game/romheader.h"
#include "starters/startertable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A byte of a ROM that takes the byte of a value field, in one of the five
// stages.
struct StarterPlace
{
    int stage;
    std::int64_t offset;
    ValueField field;
    StarterUse use;

    bool operator==(const StarterPlace &) const = default;
};

// Where a ROM keeps Oak's three questions: the block they fill, in one
// bank, up to where the next text starts, and the three far-text commands
// of the lab that reach them (the command, the address low and high, the
// bank), the first, second and third ball's; and whether they are worded
// as the build words them rather than as the released games do.
struct OakQuestionsPlace
{
    std::int64_t block;
    std::int64_t blockEnd;
    std::array<std::int64_t, 3> commands;
    bool ownWords = false;

    bool operator==(const OakQuestionsPlace &) const = default;
};

// Where a ROM keeps what Oak's lab calls to show a ball's Pokédex page: the
// predef entry the lab calls it through (the bank, the address low and
// high), the game's routine, and the space of a routine of ours, the last
// starterDexSpaceSize bytes of the routine's bank.
struct StarterDexPlace
{
    std::int64_t predefEntry;
    std::int64_t routine;
    std::int64_t space;

    bool operator==(const StarterDexPlace &) const = default;
};

// Where a ROM keeps everything the starter change writes, for one game:
// the places of the starters, in stage order (a stage's in the order they
// are written), then the places of the writes beyond them.
struct StarterLayout
{
    std::vector<StarterPlace> places;
    std::optional<OakQuestionsPlace> questions;
    std::optional<StarterDexPlace> dex;
    std::vector<EvolvedStarterEntry> evolvedStarters;

    bool operator==(const StarterLayout &) const = default;
};

// Whether a ROM of the given game takes an entry of the table of starter
// places: the places common to Red and Blue are written in every ROM, the
// others only in their own game.
bool writtenIn(GameVersion version, const PatchEntry &entry);

// The places of the table of starter places that a ROM of the given game
// takes (for Unknown, those common to Red and Blue) and where the released
// games keep the rest: where a ROM in which nothing is found is written.
StarterLayout releasedLayout(GameVersion version);

#endif
