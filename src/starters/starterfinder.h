#ifndef QUENVALE_STARTERS_STARTERFINDER_H
#define QUENVALE_STARTERS_STARTERFINDER_H

#include "bytes/bytes.h"
#include "game/romheader.h"
#include "starters/starterlayout.h"

#include <optional>
#include <string>
#include <vector>

// The places of a Red or Blue ROM found where this ROM keeps them, and what
// the ROM does not hold, in the words of --show ("the Champion's room: the
// move his starter gets").
struct FoundStarters
{
    StarterLayout layout;
    std::vector<std::string> leftOut;
};

// Finds every place of the starters as the game reaches it, through its own
// tables and code (starterstructure.h), in a ROM of the given game, Red or
// Blue, built from the game's source wherever the build put things: the
// maps' headers lead to each map's texts and code, the trainers' routine to
// the rival's parties, the title screen's code to its list and ball, the
// lab's code to Oak's questions and the Pokédex page. Each place must fit
// its shape, around it, in exactly one place, and the addresses that the
// rival's scripts and the trainers' routine share must agree; what does not
// is left out. Nothing when the ROM is not as long as its header says or
// its Poké Balls are not found.
std::optional<FoundStarters> findStarters(ByteView rom, GameVersion version);

#endif
