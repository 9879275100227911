#include "starters/johtocard.h"

#include "game/gamecharacters.h"
#include "game/species.h"
#include "johto/johtochange.h"
#include "johto/johtopicture.h"
#include "johto/johtospecies.h"
#include "johto/johtotables.h"
#include "johto/johtowords.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// The words for the base stats, in the order of the base data, three a line.
constexpr std::array<std::string_view, 6> statWords{"HP", "Attack", "Defense", "Speed", "Sp. Atk", "Sp. Def"};
constexpr std::size_t statsOnALine = 3;
// Elm gives his Pokémon at level 5.
constexpr std::uint8_t givenLevel = 5;
// The times of day of an evolution by happiness, from 1 (at any time).
constexpr std::array<std::string_view, 3> happinessTimes{"", " by day", " at night"};
// The comparisons of an evolution by Attack and Defense, from 1.
constexpr std::array<std::string_view, 3> statComparisons{" if Attack > Defense", " if Attack < Defense",
                                                          " if Attack = Defense"};

std::string text(const std::optional<Bytes> &characters)
{
    const std::optional<std::string> words = characters ? gameCharactersText(*characters) : std::nullopt;
    return words.value_or("");
}

// The moves Elm's Pokémon of this species knows, and the sentence when none
// of them deals damage; nothing of it when a move's name or power cannot be
// read.
void describeMoves(ByteView rom, const JohtoLayout &layout, std::uint8_t species, StarterCard &card)
{
    const std::optional<std::array<std::uint8_t, 4>> moves = johtoFillMoves(rom, layout.tables, species, givenLevel);
    if (!moves || !layout.words)
        return;
    std::vector<std::string> names;
    bool attacks = false;
    for (const std::uint8_t move : *moves) {
        if (move == 0)
            continue;
        const std::string name = text(johtoMoveName(rom, *layout.words, move));
        const std::optional<std::uint8_t> power = johtoMovePower(rom, *layout.words, move);
        if (name.empty() || !power)
            return;
        names.push_back(name);
        attacks = attacks || *power > 0;
    }
    card.moves = cardMovesText(givenLevel, names);
    if (!attacks)
        card.attack = cardCannotAttackText(givenLevel);
}

// "Evolves into X" and how, or nothing for what the card cannot say.
std::optional<std::string> evolutionLine(ByteView rom, const JohtoLayout &layout, const JohtoEvolution &evolution)
{
    const std::string into = text(johtoSpeciesName(rom, layout.tables, evolution.into));
    if (into.empty())
        return std::nullopt;
    const std::string line = "Evolves into " + into;
    const auto item = [&](std::uint8_t number) {
        return layout.words ? text(johtoItemName(rom, *layout.words, number)) : std::string();
    };
    switch (evolution.kind) {
    case johto::evolveByLevel:
        return line + " at level " + std::to_string(evolution.parameter);
    case johto::evolveByItem: {
        const std::string name = item(evolution.parameter);
        return line + " with " + (name.empty() ? std::string("an item") : name);
    }
    case johto::evolveByTrade: {
        if (evolution.parameter == johto::tradeWithoutItem)
            return line + " by trade";
        const std::string name = item(evolution.parameter);
        return line + " by trade holding " + (name.empty() ? std::string("an item") : name);
    }
    case johto::evolveByHappiness:
        if (evolution.parameter < 1 || evolution.parameter > happinessTimes.size())
            return std::nullopt;
        return line + " with high happiness" + std::string(happinessTimes[evolution.parameter - 1]);
    default: // by Attack against Defense, the last kind johtoEvolutions() gives
        if (evolution.comparison < 1 || evolution.comparison > statComparisons.size())
            return std::nullopt;
        return line + " at level " + std::to_string(evolution.parameter)
               + std::string(statComparisons[evolution.comparison - 1]);
    }
}

// A line for each evolution, or "Does not evolve"; nothing when one of them
// cannot be told.
std::string evolutionsOf(ByteView rom, const JohtoLayout &layout, std::uint8_t species)
{
    const std::optional<std::vector<JohtoEvolution>> evolutions = johtoEvolutions(rom, layout.tables, species);
    if (!evolutions)
        return {};
    if (evolutions->empty())
        return "Does not evolve";
    std::string lines;
    for (const JohtoEvolution &evolution : *evolutions) {
        const std::optional<std::string> line = evolutionLine(rom, layout, evolution);
        if (!line)
            return {};
        lines += (lines.empty() ? "" : "\n") + *line;
    }
    return lines;
}

} // namespace

std::optional<StarterCard> johtoStarterCard(ByteView rom, const JohtoLayout &layout, std::uint8_t species)
{
    if (refusedJohtoStarter(layout, species) || !isJohtoSpecies(species))
        return std::nullopt;
    StarterCard card;
    card.name = text(johtoSpeciesName(rom, layout.tables, species));
    card.pictureName = "Picture of " + card.name;
    if (layout.pictures)
        card.picture = johtoFrontPicture(rom, layout.tables, *layout.pictures, species);
    if (!layout.pictures)
        card.pictureNote = "Not shown: the game's pictures were not found in the ROM";
    else if (!card.picture)
        card.pictureNote = "The ROM's picture cannot be read";
    card.number = "No. " + dexNumberText(species);
    for (const Bytes &type : johtoTypeNames(rom, layout.tables, species))
        card.types += (card.types.empty() ? "" : " / ") + text(type);
    if (const std::optional<std::array<std::uint8_t, 6>> stats = johtoBaseStats(rom, layout.tables, species)) {
        for (std::size_t i = 0; i < stats->size(); ++i) {
            if (i > 0)
                card.stats += i == statsOnALine ? "\n" : "  ";
            card.stats += std::string(statWords[i]) + " " + std::to_string((*stats)[i]);
        }
    }
    describeMoves(rom, layout, species, card);
    card.evolutions = evolutionsOf(rom, layout, species);
    return card;
}
