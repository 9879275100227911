#ifndef QUENVALE_STARTERS_JOHTOCARD_H
#define QUENVALE_STARTERS_JOHTOCARD_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"
#include "starters/startercard.h"

#include <cstdint>
#include <optional>

// The card of a species of a Gold, Silver or Crystal ROM, read from its
// tables: its front picture as the battle draws it (johtopicture.h), its
// name, "No. 155", its types ("FIRE"), its six base stats, the moves Elm's
// Pokémon knows at level 5 and its evolutions, in the game's words. What a
// table not found or not read leaves out is left empty, and the picture's
// note says why there is none. Nothing for a number the game refuses as a
// starter.
std::optional<StarterCard> johtoStarterCard(ByteView rom, const JohtoLayout &layout, std::uint8_t species);

#endif
