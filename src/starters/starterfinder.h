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
    // What must agree with the balls and was not found, in the same words:
    // without it the ROM's change would be half a game.
    std::vector<std::string> missing;
};

// Finds every place of the starters as the game uses them (starterstructure.h)
// in a ROM built from Red's and Blue's source, wherever the build put its
// code and data and whatever its title: the maps' headers lead to the
// balls' texts in Oak's lab, whose code gives the three starters and the
// variables that hold them; every comparison of those variables with a
// starter and every starter written into one is a place, wherever the code
// holds it, and so is every entry that holds a starter in the tables read
// with them (the rival's first parties, through the trainers' tables and
// the opponent numbers set before his choices of team; Route 22's tables of
// his teams; the title screen's list). A place belongs to the field whose
// starter its byte holds; a byte that holds none is none. The lab's code
// also leads to Oak's questions and the Pokédex page. Nothing when the ROM
// is not as long as its header says or its Poké Balls are not found.
std::optional<FoundStarters> findStarters(ByteView rom);

#endif
