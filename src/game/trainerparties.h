#ifndef QUENVALE_GAME_TRAINERPARTIES_H
#define QUENVALE_GAME_TRAINERPARTIES_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

// How a build lays out a trainer's party, as the routine that reads it does:
// the game's own, a level (or 0xFF and then a level for each Pokémon) and
// the species, 0 at the end; or, in builds that give trainers names of their
// own, the name (ended by 0x50), then a level and the species, or 0 and a
// level and a species for each Pokémon, or 1 and a level, a species and four
// moves for each, 0xFF at the end.
enum class PartyFormat { Game, Named };

// Where the game keeps the trainers' parties: the routine that reads a
// trainer's party when a battle starts, and in its bank the table of a
// pointer to the parties of each trainer class, the class being the
// opponent's number less the first opponent number. The routine picks a
// class's party by the trainer number that a script put at the address it
// reads (trainerNumber).
struct TrainerTables
{
    std::int64_t readTrainer; // the routine's shape, where it was found
    std::int64_t classPointers;
    std::uint8_t firstOpponent;
    std::uint16_t trainerNumber;
    PartyFormat format;
};

// The tables as the game reaches them when a battle with a trainer starts:
// the predef that sets up the opponent (through the predef dispatcher at
// the given home address) goes on to the battle's start, which calls the
// routine in its bank. Where the code on that way has another shape, the
// routine's shape is looked for in the whole ROM, and must be there once.
std::optional<TrainerTables> trainerTables(ByteView rom, std::optional<std::uint16_t> predefDispatcher);

// A Pokémon of a trainer's party: the offset of its species, and its level.
struct PartyMember
{
    std::int64_t species;
    std::uint8_t level;
};

// The parties of a trainer class, in order, each as its Pokémon, from the class's first up to where the next class's start or
// the first that is not a whole party in the tables' format, of one to six
// Pokémon with levels from 1 to 100, at most maxClassParties; whole when
// they reach the next class's (or the bank's end) with no other bytes.
inline constexpr int maxClassParties = 64;
struct ClassParties
{
    std::vector<std::vector<PartyMember>> parties;
    bool whole = false;
};
ClassParties classParties(ByteView rom, const TrainerTables &tables, std::uint8_t opponent);

#endif
