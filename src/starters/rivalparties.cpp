/*
 * Works out which species the rival's later parties should hold and compares them with the ROM.
 * rivalPartiesInPlace() runs evolvedStarters() for each set of starters it tries.
 */
#include "starters/rivalparties.h"

#include "game/rombyte.h"
#include "game/speciesfacts.h"

std::vector<std::uint8_t> evolvedStarters(ByteView rom, const std::vector<EvolvedStarterEntry> &places,
                                          const Starters &starters)
{
    const GameTables tables = findGameTables(rom);
    std::vector<std::uint8_t> species;
    // One species is added per place, in the same order, so callers may use one index for both
    // lists.
    for (const EvolvedStarterEntry &place : places)
        species.push_back(evolved(rom, tables, starters[static_cast<std::size_t>(place.field)], place.evolutions));
    return species;
}

bool rivalPartiesInPlace(ByteView rom, const std::vector<EvolvedStarterEntry> &places, const Starters &before)
{
    if (!findGameTables(rom).evolutions)
        return false;
    const auto holds = [&](const Starters &starters) {
        const std::vector<std::uint8_t> species = evolvedStarters(rom, places, starters);
        for (std::size_t i = 0; i < places.size(); ++i) {
            // The byte after the species must end the party, so a matching species byte elsewhere
            // is not enough.
            if (byteAt(rom, places[i].offset) != species[i] || byteAt(rom, places[i].offset + 1) != partyEnd)
                return false;
        }
        return true;
    };
    return holds(before) || holds(releasedStarters);
}
