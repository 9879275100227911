#ifndef QUENVALE_GAME_STARTINGMOVES_H
#define QUENVALE_GAME_STARTINGMOVES_H

#include "bytes/bytes.h"
#include "game/tablefinder.h"

#include <array>
#include <optional>

// The moves a Pokémon knows, slot by slot as the game keeps them: a move
// number each, 0 for an empty slot.
using MoveSlots = std::array<std::uint8_t, 4>;

// The moves the game gives a new Pokémon of a species at a level, read
// from the tables findGameTables() found in a ROM and worked out as the game's
// routine for a new Pokémon does: its level-1 moves from its base data, then
// its learnset in order up to the first move above the level, each move it
// does not know yet put in the first empty slot or, when none is empty, in
// the last after the others moved up one slot, the first dropping out.
// Nothing for a number that is no Pokémon, where the base data or the
// evolutions were not found, or when its base data, learnset
// pointer or learnset lies outside the ROM or the learnset's bank or runs
// to the bank's end.
std::optional<MoveSlots> startingMoves(ByteView rom, const GameTables &tables, std::uint8_t species, int level);

// A move's power, 0 for one that deals no damage of its own; nothing for 0
// or a number past the game's moves, or where the moves were not found.
std::optional<std::uint8_t> movePower(ByteView rom, const GameTables &tables, std::uint8_t move);

// Whether one of the moves has power; false for no moves at all, nothing
// when the power of one of them cannot be read.
std::optional<bool> canAttack(ByteView rom, const GameTables &tables, const MoveSlots &moves);

#endif
