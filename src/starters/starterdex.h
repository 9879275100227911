#ifndef QUENVALE_STARTERS_STARTERDEX_H
#define QUENVALE_STARTERS_STARTERDEX_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"
#include "starters/starterlayout.h"

#include <cstdint>
#include <optional>

// What the game's own routine for the lab's Pokédex page tells of this ROM:
// where it keeps the flags of the Pokémon the player owns (a bit per Pokédex
// number, No. N as bit (N - 1) mod 8 of the byte (N - 1) div 8 after the
// first), the predef that shows the page, and the home routine that calls a
// predef by its number in register a. A routine of ours calls what the
// game's routine calls, never an address the ROM does not give.
struct GameStarterDex
{
    std::uint16_t ownedFlags;
    std::uint8_t pagePredef;
    std::uint16_t predefCall;
};

// Reads the game's routine where place says, which has its shape
// (starterDexRoutine), byte for byte, in the games and in ROMs built from
// their source:
//   3E nn        ld a, marks
//   EA lo hi     ld [flags], a
//   3E pp        ld a, predef
//   CD lo hi     call the predef dispatcher
//   AF           xor a
//   EA lo hi     ld [flags], a (the same flags)
//   C9           ret
// Nothing for a ROM too short for it or whose routine has another shape.
std::optional<GameStarterDex> gameStarterDex(ByteView rom, const StarterDexPlace &place);

// What makes Oak's lab show the whole Pokédex page of the Pokémon in each
// ball: the three bytes of the predef entry, and the space of our routine.
struct StarterDex
{
    Bytes predefEntry; // the bank, then the address low and high
    Bytes space;       // starterDexSpaceSize bytes
};

// For the released starters, in any order: the entry of the game's own
// routine and an empty space. For any others: a routine in the space that
// marks the Pokédex numbers the ROM's table gives the three species as owned
// in the game's flags (a species with no number from 1 to 151 gets no
// mark), shows the page through the game's predef, clears the flag bytes it
// marked and returns; and the entry pointing at it.
StarterDex layOutStarterDex(ByteView rom, const StarterDexPlace &place, const GameStarterDex &game,
                            const Starters &species);

// Whether the ROM holds the predef entry and the space as the games and this
// program leave them: the entry pointing at the game's routine or at ours,
// the space empty or holding a routine of ours for the game's facts and
// zeros after it; and whether its table of Pokédex numbers, which our
// routine's marks come from, gives the released starters numbers that the
// game's routine marks. Another tool may have used the entry or the space,
// or a build moved the table; they are left alone then.
bool starterDexInPlace(ByteView rom, const StarterDexPlace &place, const GameStarterDex &game);

#endif
