#include "starters/rivalparties.h"

#include "game/rombyte.h"
#include "game/speciesfacts.h"

#include <algorithm>

EvolvedStarters evolvedStarters(ByteView rom, const Starters &starters)
{
    EvolvedStarters species;
    for (std::size_t i = 0; i < evolvedStarterTable.size(); ++i) {
        const EvolvedStarterEntry &entry = evolvedStarterTable[i];
        species[i] = evolved(rom, starters[static_cast<std::size_t>(entry.field)], entry.evolutions);
    }
    return species;
}

bool rivalPartiesInPlace(ByteView rom, const Starters &before)
{
    const auto holds = [&](const Starters &starters) {
        const EvolvedStarters species = evolvedStarters(rom, starters);
        for (std::size_t i = 0; i < evolvedStarterTable.size(); ++i) {
            const std::int64_t offset = evolvedStarterTable[i].offset;
            if (byteAt(rom, offset) != species[i] || byteAt(rom, offset + 1) != partyEnd)
                return false;
        }
        return true;
    };
    return holds(before) || holds(releasedStarters);
}
