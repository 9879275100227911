/*
 * Draws random species without repeats and puts them as text into the fields chosen for it.
 * drawStarters first collects what the other fields will hold, then has drawPokemon draw for the
 * rest in one call.
 */
#include "starters/starterdraw.h"

#include "game/species.h"
#include "game/speciessearch.h"
#include "starters/fieldbyte.h"

std::vector<std::uint8_t> drawPokemon(int count, const std::set<std::uint8_t> &excluded, const Chance &chance)
{
    std::vector<std::uint8_t> left;
    for (const Pokemon &pokemon : pokedex()) {
        if (!excluded.contains(pokemon.index))
            left.push_back(pokemon.index);
    }
    std::vector<std::uint8_t> drawn;
    for (int i = 0; i < count && !left.empty(); ++i) {
        // chance must give less than left.size(), or the iterator would not point at an element;
        // the loop condition keeps it from being asked with 0.
        const auto taken = left.begin() + chance(std::uint32_t(left.size()));
        drawn.push_back(*taken);
        left.erase(taken);
    }
    return drawn;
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
        // Text first, then the kept species, the same order as writeFieldText, so the exclusions
        // match what gets written.
        std::optional<std::uint8_t> species = fieldByte(texts[i]);
        if (!species)
            species = profile.keptStarter(field);
        if (species)
            staying.insert(*species);
    }
    const std::vector<std::uint8_t> species = drawPokemon(draws, staying, chance);
    std::size_t next = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (drawn[i] && next < species.size())
            texts[i] = indexText(species[next++]);
    }
}
