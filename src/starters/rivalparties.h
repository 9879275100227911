#ifndef QUENVALE_STARTERS_RIVALPARTIES_H
#define QUENVALE_STARTERS_RIVALPARTIES_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"
#include "starters/startertable.h"

#include <cstdint>
#include <vector>

// The species of the rival's later parties that stand for his starter, place
// by place: the starter of the place's field evolved as often as the place
// says, by the ROM's own evolution table where findGameTables() found it.
std::vector<std::uint8_t> evolvedStarters(ByteView rom, const std::vector<EvolvedStarterEntry> &places,
                                          const Starters &starters);

// Whether the rival's later parties are as the games and this program leave
// them: each place ends its party (partyEnd follows it) and holds the evolved
// form of the starter, for the species the balls gave before the change
// (before) or for the released three. That checks at once where the parties
// lie and the ROM's evolution table. A ROM whose parties or evolutions
// another tool has changed, or whose evolution table was not found, keeps
// its parties.
bool rivalPartiesInPlace(ByteView rom, const std::vector<EvolvedStarterEntry> &places, const Starters &before);

#endif
