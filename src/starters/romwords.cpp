/*
 * Turns a profile into the words shown to the user. gameText asks for the Johto part first, then
 * for starters, then for the version, and shownLines opens with its answer. What is missing is
 * listed only for a profile without starters, what is left out only for one with them.
 */
#include "starters/romwords.h"

#include "game/species.h"

#include <array>

std::string gameText(const RomProfile &profile)
{
    if (profile.johto)
        return profile.johto->game;
    if (!profile.recognised())
        return "not English Red or Blue";
    switch (profile.version) {
    case GameVersion::Red:
        return "English Pok\u00e9mon Red";
    case GameVersion::Blue:
        return "English Pok\u00e9mon Blue";
    case GameVersion::Unknown:
        // Goes on to the return after the switch: the starters were recognised, but no version was
        // set.
        break;
    }
    return "English Pok\u00e9mon Red or Blue, but the title names neither";
}

std::string_view fieldName(ValueField field)
{
    static constexpr std::array<std::string_view, 3> names{"First", "Second", "Third"};
    // The field's value is the index, so the names must stay in the order of ValueField.
    return names[static_cast<std::size_t>(field)];
}

std::string starterText(std::uint8_t species)
{
    return indexText(species) + " " + speciesWords(species);
}

std::vector<std::string> shownLines(const RomProfile &profile)
{
    std::vector<std::string> lines{gameText(profile)};
    if (!profile.starters) {
        lines.push_back("Starters: unknown");
        for (const std::string &what : profile.missing)
            lines.push_back("Not found in it: " + what);
        return lines;
    }
    for (const ValueField field : valueFields) {
        lines.push_back(std::string(fieldName(field)) + ": "
                        + starterText((*profile.starters)[static_cast<std::size_t>(field)]));
    }
    for (const std::string &what : profile.leftOut)
        lines.push_back("Not in this ROM, left as it is: " + what);
    return lines;
}

std::string unexpectedRomWarning(std::string_view fileName, const std::vector<std::string> &missing)
{
    std::string warning = "\"";
    warning += fileName;
    warning += "\" does not look like an English Pok\u00e9mon Red or Blue ROM";
    // The first item opens the bracket and later ones follow a semicolon, so "a" and "b" end as
    // "not: a; b)". With nothing missing, neither bracket is written.
    for (std::size_t i = 0; i < missing.size(); ++i)
        warning += (i == 0 ? " (its Pok\u00e9 Balls are found, but not: " : "; ") + missing[i];
    warning += missing.empty() ? "" : ")";
    warning += ". Changing it may break the game.";
    return warning;
}
