#ifndef QUENVALE_STARTERS_JOHTOCARD_H
#define QUENVALE_STARTERS_JOHTOCARD_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"
#include "starters/startercard.h"

#include <cstdint>
#include <optional>

// The card of a species of a Gold, Silver or Crystal ROM, read from its
// tables: its name, "No. 155", its types ("FIRE") and its base stats. Its
// picture, its moves and its evolutions are not drawn from these games yet,
// and the card says so. Nothing for a number the game refuses as a starter.
std::optional<StarterCard> johtoStarterCard(ByteView rom, const JohtoLayout &layout, std::uint8_t species);

#endif
