#ifndef QUENVALE_STARTERS_RIVALPARTIES_H
#define QUENVALE_STARTERS_RIVALPARTIES_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"
#include "starters/startertable.h"

#include <array>

// The species of the rival's later parties that stand for his starter, place
// by place of evolvedStarterTable: the starter of the entry's field evolved
// as often as the entry says, by the ROM's own evolution table.
using EvolvedStarters = std::array<std::uint8_t, evolvedStarterTable.size()>;
EvolvedStarters evolvedStarters(ByteView rom, const Starters &starters);

// Whether the rival's later parties are as the games and this program leave
// them: each place ends its party (partyEnd follows it) and holds the evolved
// form of the starter, for the species the balls gave before the change
// (before) or for the released three. That checks at once where the parties
// lie and the ROM's evolution table. A ROM whose parties or evolutions
// another tool has changed keeps its parties.
bool rivalPartiesInPlace(ByteView rom, const Starters &before);

#endif
