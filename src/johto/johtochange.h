#ifndef QUENVALE_JOHTO_JOHTOCHANGE_H
#define QUENVALE_JOHTO_JOHTOCHANGE_H

#include "bytes/workingcopy.h"
#include "johto/johtolayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The change of a Gold, Silver or Crystal ROM beyond the balls' own bytes,
// in the five stages of every front end:
//   1  the balls (their places are written as fields, like Red and Blue's)
//   2  Elm's questions name the species the balls now give, and its type
//   3  the rival's parties: each member of a ball's line becomes the new
//      starter's member at the same stage, with FillMoves' moves at its
//      level where the party lists moves
//   4  Gold and Silver's opening shows the new three, when all three have
//      5 x 5 front pictures
//   5  the Stadium table of checksums and the global checksum
// Each writes only where the finder found the ROM as the game or this
// program leaves it; a byte that holds none of what the layout read there
// is never written.
inline constexpr int johtoQuestionsStage = 2;
inline constexpr int johtoRivalStage = 3;
inline constexpr int johtoOpeningStage = 4;
inline constexpr int johtoChecksumStage = 5;

// The stage's checked writes, after its fields' places, with the species
// the balls now give.
void performJohtoStage(int stage, WorkingCopy &rom, const JohtoLayout &layout);

// Why a species cannot be a starter of this game, or nothing when it can:
// FC to FF are none of its Pokémon, and Crystal freezes on Unown at the
// ball.
std::optional<std::string> refusedJohtoStarter(const JohtoLayout &layout, std::uint8_t species);

// The species a starter may be in this game, in Pokédex order: those it
// does not refuse.
std::vector<std::uint8_t> johtoStarterChoices(const JohtoLayout &layout);

#endif
