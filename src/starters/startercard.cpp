#include "starters/startercard.h"

#include "game/gamecharacters.h"
#include "game/gamenames.h"
#include "game/gametables.h"
#include "game/species.h"
#include "game/speciesfacts.h"
#include "game/startingmoves.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// The words for the base stats, in the order of the base data.
const std::array<std::string_view, baseStatCount> statWords{"HP", "Attack", "Defense", "Speed", "Special"};
// How many of them go on the first line.
constexpr int statsOnFirstLine = 3;
// How many moves go on a line.
constexpr std::size_t movesOnALine = 2;

// A name in the game's characters as text, when it reads as one.
std::optional<std::string> textOf(const std::optional<Bytes> &characters)
{
    return characters ? gameCharactersText(*characters) : std::nullopt;
}

std::string joined(const std::vector<std::string> &parts, std::string_view between)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i > 0 ? std::string(between) : std::string()) + parts[i];
    return text;
}

// The name as the ROM spells it; the list's where the ROM is not recognised
// or its name is empty or does not read as text.
std::string nameOf(ByteView rom, const GameTables &tables, bool recognised, std::uint8_t species)
{
    const std::optional<std::string> name = recognised ? textOf(gameSpeciesName(rom, tables, species)) : std::nullopt;
    return name && !name->empty() ? *name : speciesAt(species)->name;
}

// "ELECTRIC", or "GRASS / POISON" for a Pokémon of two types; a type whose
// name does not read is left out.
std::string typesOf(ByteView rom, const GameTables &tables, int dexNumber)
{
    const std::optional<std::uint8_t> first = firstType(rom, tables, dexNumber);
    const std::optional<std::uint8_t> second = secondType(rom, tables, dexNumber);
    std::vector<std::string> names;
    for (const std::optional<std::uint8_t> &type : {first, second != first ? second : std::nullopt}) {
        if (const std::optional<std::string> name = type ? textOf(typeName(rom, tables, *type)) : std::nullopt)
            names.push_back(*name);
    }
    return joined(names, " / ");
}

// "HP 35  Attack 55  Defense 30" and "Speed 90  Special 50" on a second line.
std::string statsOf(ByteView rom, const GameTables &tables, int dexNumber)
{
    const std::optional<BaseStats> stats = baseStats(rom, tables, dexNumber);
    if (!stats)
        return {};
    std::string text;
    for (int stat = 0; stat < baseStatCount; ++stat) {
        if (stat > 0)
            text += stat == statsOnFirstLine ? "\n" : "  ";
        text += std::string(statWords[stat]) + " " + std::to_string((*stats)[stat]);
    }
    return text;
}

// The moves Oak's Pokémon of this species has, and a sentence when none of
// them deals damage; nothing of it when a move's name or power cannot be
// read.
void describeMoves(ByteView rom, const GameTables &tables, std::uint8_t species, StarterCard &card)
{
    const std::optional<MoveSlots> moves = startingMoves(rom, tables, species, starterLevel);
    const std::optional<bool> attacks = moves ? canAttack(rom, tables, *moves) : std::nullopt;
    std::vector<std::string> names;
    bool named = attacks.has_value();
    for (const std::uint8_t move : moves.value_or(MoveSlots{})) {
        if (move == 0)
            continue;
        const std::optional<std::string> name = textOf(moveName(rom, tables, move));
        named = named && name && !name->empty();
        names.push_back(name.value_or(std::string()));
    }
    if (!named)
        return;
    card.moves = cardMovesText(starterLevel, names);
    if (!*attacks)
        card.attack = cardCannotAttackText(starterLevel);
}

// A line for each evolution ("Evolves into KADABRA at level 16", "... with
// MOON STONE", "... by trade"), or "Does not evolve".
std::string evolutionsOf(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<std::vector<Evolution>> found = evolutions(rom, tables, species);
    if (!found)
        return {};
    if (found->empty())
        return "Does not evolve";
    std::vector<std::string> lines;
    for (const Evolution &evolution : *found) {
        const std::string into = "Evolves into " + nameOf(rom, tables, true, evolution.species);
        if (evolution.kind == byLevel) {
            lines.push_back(into + " at level " + std::to_string(evolution.level));
        } else if (evolution.kind == byItem) {
            const std::optional<std::string> item = textOf(itemName(rom, tables, evolution.item));
            lines.push_back(into + " with " + (item && !item->empty() ? *item : std::string("an item")));
        } else {
            lines.push_back(into + " by trade");
        }
    }
    return joined(lines, "\n");
}

// Whether the tables a picture is read from were found.
bool picturesFound(const GameTables &tables)
{
    return tables.pokedexNumbers && tables.baseData && tables.pictureBanks && tables.palettes;
}

} // namespace

std::string cardMovesText(int level, const std::vector<std::string> &names)
{
    std::string text = "Moves at level " + std::to_string(level) + ":\n";
    if (names.empty())
        return text + "none";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i % movesOnALine == 0 ? ",\n" : ", ";
        text += names[i];
    }
    return text;
}

std::string cardCannotAttackText(int level)
{
    return "At level " + std::to_string(level) + " it cannot attack:\nnone of its moves deals damage.";
}

std::optional<StarterCard> starterCard(ByteView rom, const GameTables &tables, bool recognised, std::uint8_t species)
{
    const std::optional<Species> listed = speciesAt(species);
    if (!listed)
        return std::nullopt;
    StarterCard card;
    card.picture = recognised ? frontPicture(rom, tables, species) : std::nullopt;
    card.pictureName = "Picture of " + listed->name;
    if (!recognised)
        card.pictureNote = "Not shown: the ROM is not English Red or Blue";
    else if (!picturesFound(tables))
        card.pictureNote = "Not shown: the game's pictures were not found in the ROM";
    else if (!card.picture)
        card.pictureNote = "The ROM's picture cannot be read";
    card.name = nameOf(rom, tables, recognised, species);
    const int dex = recognised ? pokedexNumber(rom, tables, species) : 0;
    if (dex <= 0)
        return card;
    card.number = "No. " + dexNumberText(dex);
    card.types = typesOf(rom, tables, dex);
    card.stats = statsOf(rom, tables, dex);
    describeMoves(rom, tables, species, card);
    card.evolutions = evolutionsOf(rom, tables, species);
    return card;
}
