/*
 * Turns the layout that findJohtoStarters() reads from a ROM into a profile, and answers questions
 * about that layout in words: which species a query means, how a starter is described and why a
 * set of fields is refused. johtoProfileOf() stores the layout in the profile, and the other
 * functions take such a layout together with the ROM. They share no state and read names from the
 * ROM at each call.
 */
#include "starters/johtoprofile.h"

#include "game/gamecharacters.h"
#include "johto/johtochange.h"
#include "johto/johtofinder.h"
#include "johto/johtogame.h"
#include "johto/johtospecies.h"
#include "starters/fieldbyte.h"
#include "starters/romwords.h"

#include <algorithm>
#include <cctype>

namespace {

// The balls are written in the first stage, as Red and Blue's are.
constexpr int johtoBallsStage = 1;

// A name as names are compared: in capitals, without spaces and full stops.
std::string comparable(std::string_view text)
{
    std::string compared;
    for (const char c : text) {
        // "Mr. Mime" becomes "MRMIME". The cast matters because std::toupper is undefined for the
        // negative values a plain char may hold.
        if (c != ' ' && c != '.')
            compared.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    }
    return compared;
}

} // namespace

std::optional<RomProfile> johtoProfileOf(ByteView rom)
{
    std::optional<JohtoLayout> layout = findJohtoStarters(rom);
    if (!layout)
        return std::nullopt;
    RomProfile profile;
    profile.starters = Starters{layout->starters[0], layout->starters[1], layout->starters[2]};
    for (const ValueField field : valueFields) {
        for (const std::int64_t offset : layout->balls[static_cast<std::size_t>(field)].species)
            profile.layout.places.push_back({johtoBallsStage, offset, field, StarterUse::Given});
    }
    profile.leftOut = layout->leftOut;
    // The layout is moved out last, because the starters, the places and leftOut above are still
    // read from it.
    profile.johto = std::move(layout);
    return profile;
}

std::vector<std::string> johtoShownLines(ByteView rom, const JohtoLayout &layout)
{
    std::vector<std::string> lines{johtoGameText(rom, layout.family)};
    for (const ValueField field : valueFields) {
        lines.push_back(std::string(fieldName(field)) + ": "
                        + johtoSpeciesText(rom, layout, layout.starters[static_cast<std::size_t>(field)]));
    }
    for (const std::string &what : layout.leftOut)
        lines.push_back("Not in this ROM, left as it is: " + what);
    return lines;
}

std::vector<std::uint8_t> johtoSpeciesMatching(ByteView rom, const JohtoLayout &layout, std::string_view query)
{
    if (!query.empty() && std::all_of(query.begin(), query.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Four digits or more become 0, which is refused below, so std::stoi never meets a number
        // too large for it. "007" gives 7.
        const int number = query.size() <= 3 ? std::stoi(std::string(query)) : 0;
        // The range is checked before the cast, which would otherwise turn 257 into species 1.
        if (number < 1 || number > 0xFF || !isJohtoSpecies(std::uint8_t(number)))
            return {};
        return {std::uint8_t(number)};
    }
    const std::string wanted = comparable(query);
    // An empty string is the start of every name, so a query of only spaces and full stops must
    // end here.
    if (wanted.empty())
        return {};
    std::vector<std::uint8_t> starts;
    for (int species = 1; isJohtoSpecies(std::uint8_t(species)); ++species) {
        const std::optional<Bytes> bytes = johtoSpeciesName(rom, layout.tables, std::uint8_t(species));
        const std::optional<std::string> text = bytes ? gameCharactersText(*bytes) : std::nullopt;
        if (!text)
            continue;
        const std::string name = comparable(*text);
        // A whole match drops the partial ones gathered so far: in an English ROM "MEW" meets
        // Mewtwo (150) first, then returns Mew (151) alone.
        if (name == wanted)
            return {std::uint8_t(species)};
        if (name.starts_with(wanted))
            starts.push_back(std::uint8_t(species));
    }
    return starts;
}

std::string johtoStarterDescription(ByteView rom, const JohtoLayout &layout, std::string_view fieldText,
                                    std::optional<std::uint8_t> kept)
{
    const std::optional<std::uint8_t> species = fieldByte(fieldText);
    if (species) {
        if (const std::optional<std::string> refused = refusedJohtoStarter(layout, *species))
            return *refused;
        return johtoSpeciesText(rom, layout, *species);
    }
    if (!kept)
        return "This starter is left as it is";
    return "This starter stays " + johtoSpeciesText(rom, layout, *kept);
}

std::optional<std::string> refusedJohtoFields(const JohtoLayout &layout, const std::array<std::string, 3> &fieldTexts)
{
    for (const std::string &text : fieldTexts) {
        const std::optional<std::uint8_t> species = fieldByte(text);
        // A text that gives no byte has nothing to refuse, as johtoStarterDescription() also takes
        // it to leave the starter alone.
        if (!species)
            continue;
        if (std::optional<std::string> refused = refusedJohtoStarter(layout, *species))
            return refused;
    }
    return std::nullopt;
}
