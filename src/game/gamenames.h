#ifndef QUENVALE_GAME_GAMENAMES_H
#define QUENVALE_GAME_GAMENAMES_H

#include "bytes/bytes.h"
#include "game/tablefinder.h"

#include <optional>

// The names of moves and items as a ROM built from the source of Red or Blue
// spells them, in the game's own characters ("THUNDERSHOCK", "MOON STONE"),
// from the lists findGameTables() found. The game finds the name numbered N
// by passing N - 1 ends of names from the start of the list; so does this,
// within the list's bank. Nothing where the list was not found, for 0, a
// number past the game's list, a list that ends before the name or leaves
// its bank, or a name that does not end within nameBufferLength bytes, as
// no name of the games does.

std::optional<Bytes> moveName(ByteView rom, const GameTables &tables, std::uint8_t move);

// Items from the first TM or HM on have no name in the list; the game
// writes theirs from their number.
std::optional<Bytes> itemName(ByteView rom, const GameTables &tables, std::uint8_t item);

#endif
