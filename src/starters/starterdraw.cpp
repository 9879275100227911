/*
 * Species are drawn without replacement from a list that depends on the game. drawStarters first
 * gathers the species of the unmarked fields, then draws for all marked fields in one call, which
 * keeps the new species apart from those and from each other.
 */
#include "starters/starterdraw.h"

#include "game/species.h"
#include "game/speciessearch.h"
#include "johto/johtochange.h"
#include "starters/fieldbyte.h"

namespace {

// Draws count different species of choices, none of them among excluded.
std::vector<std::uint8_t> drawFrom(const std::vector<std::uint8_t> &choices, int count,
                                   const std::set<std::uint8_t> &excluded, const Chance &chance)
{
    std::vector<std::uint8_t> left;
    for (const std::uint8_t species : choices) {
        if (!excluded.contains(species))
            left.push_back(species);
    }
    std::vector<std::uint8_t> drawn;
    for (int i = 0; i < count && !left.empty(); ++i) {
        // chance must stay below its argument, or taken would point past the end; the loop's check
        // keeps that argument above 0.
        const auto taken = left.begin() + chance(std::uint32_t(left.size()));
        drawn.push_back(*taken);
        // Closes the gap in order: from {1, 4, 7}, a chance of 1 takes 4 and leaves {1, 7}.
        left.erase(taken);
    }
    return drawn;
}

// Red and Blue's 151 in Pokédex order.
std::vector<std::uint8_t> redBlueChoices()
{
    std::vector<std::uint8_t> choices;
    for (const Pokemon &pokemon : pokedex())
        choices.push_back(pokemon.index);
    return choices;
}

} // namespace

std::vector<std::uint8_t> drawPokemon(int count, const std::set<std::uint8_t> &excluded, const Chance &chance)
{
    return drawFrom(redBlueChoices(), count, excluded, chance);
}

void drawStarters(FieldTexts &texts, const std::array<bool, 3> &drawn, const RomProfile &profile, const Chance &chance)
{
    std::set<std::uint8_t> staying;
    int draws = 0;
    for (const ValueField field : valueFields) {
        const auto i = static_cast<std::size_t>(field);
        if (drawn[i]) {
            ++draws;
            continue;
        }
        // Text that gives no byte falls back to the profile's kept starter; without one, the field
        // excludes nothing.
        std::optional<std::uint8_t> species = fieldByte(texts[i]);
        if (!species)
            species = profile.keptStarter(field);
        if (species)
            staying.insert(*species);
    }
    const std::vector<std::uint8_t> species
        = profile.johto ? drawFrom(johtoStarterChoices(*profile.johto), draws, staying, chance)
                        : drawPokemon(draws, staying, chance);
    std::size_t next = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // next moves only on marked fields: with the first and third marked, they get species[0]
        // and species[1]. If the draw ran short, the remaining marked fields keep their text.
        if (drawn[i] && next < species.size())
            texts[i] = indexText(species[next++]);
    }
}
