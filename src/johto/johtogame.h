#ifndef QUENVALE_JOHTO_JOHTOGAME_H
#define QUENVALE_JOHTO_JOHTOGAME_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <cstdint>
#include <string>

// The words in which a Johto ROM is named: "English Pokémon Gold", "Silver",
// "Crystal" or "Crystal (version 1.1)", by the header's title and version;
// a ROM of either family whose title names none of them is named by its
// family.
std::string johtoGameText(ByteView rom, JohtoFamily family);

// A species as a Johto ROM names it: "9B CYNDAQUIL (No. 155)".
std::string johtoSpeciesText(ByteView rom, const JohtoLayout &layout, std::uint8_t species);

#endif
