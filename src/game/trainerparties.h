#ifndef QUENVALE_GAME_TRAINERPARTIES_H
#define QUENVALE_GAME_TRAINERPARTIES_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

// Where the game keeps the trainers' parties: the routine that reads a
// trainer's party when a battle starts, and in its bank the table of a
// pointer to the parties of each trainer class, the class being the
// opponent's number less the first opponent number, found in that routine.
// The routine picks a class's party by the trainer number that a script put
// at the address it reads (trainerNumber).
struct TrainerTables
{
    std::int64_t readTrainer; // the routine's shape, where it was found
    std::int64_t classPointers;
    std::uint8_t firstOpponent;
    std::uint16_t trainerNumber;
};

// The tables as the game reaches them when a battle with a trainer starts:
// the predef that sets up the opponent (through the predef dispatcher at
// the given home address) goes on to the battle's start, which calls the
// routine in its bank. Where the code on that way has another shape, the
// routine's shape is looked for in the whole ROM, and must be there once.
std::optional<TrainerTables> trainerTables(ByteView rom, std::optional<std::uint16_t> predefDispatcher);

// The offsets of the species of a trainer's party, in order, as the game
// reads them: the opponent's class, the party of the given number (from 1).
// A party is either a level and then the species, or 0xFF and then a level
// and a species for each Pokémon; 0 ends it. Nothing when the party is not
// whole within the routine's bank.
std::optional<std::vector<std::int64_t>> partySpecies(ByteView rom, const TrainerTables &tables,
                                                       std::uint8_t opponent, int number);

#endif
