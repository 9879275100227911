/*
 * Turns the tab-separated species text built into the program into a lookup by index byte, and
 * puts its entries into words for display. The text is parsed once, at the first lookup, into a
 * table of 256 slots that later lookups share. A line that cannot be parsed is passed over, so its
 * slot stays empty and reads as no species instead of raising an error.
 */
#include "game/species.h"

#include "game/species_data.h"

#include <array>
#include <charconv>
#include <string_view>
#include <vector>

namespace {

using SpeciesTable = std::array<std::optional<Species>, 256>;

// The parts are views into text, whose characters must outlive them. Separators side by side give
// an empty part, and n separators always give n + 1 parts, so a trailing one adds an empty part at
// the end.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// Tabs are trimmed as well, so a line whose last column is empty loses that column and fails the
// count of three in parseSpecies.
std::string_view trimmed(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A whole number in the given base filling all of text.
std::optional<unsigned> number(std::string_view text, int base)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The test of end refuses text with something left over, such as "12x", of which from_chars
    // would read 12.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

SpeciesTable parseSpecies()
{
    SpeciesTable table;
    const std::vector<std::string_view> lines = split(speciesTsv, '\n');
    for (std::size_t i = 1; i < lines.size(); ++i) { // line 0 names the columns
        const std::vector<std::string_view> columns = split(trimmed(lines[i]), '\t');
        if (columns.size() != 3)
            continue;
        const std::optional<unsigned> index = number(columns[0], 16);
        const std::optional<unsigned> dex = number(columns[1], 10);
        // The limit keeps the index within the table. When two lines give the same index, the
        // later one wins.
        if (index && dex && *index <= 0xFF)
            table[*index] = Species{int(*dex), std::string(columns[2])};
    }
    return table;
}

} // namespace

std::optional<Species> speciesAt(std::uint8_t index)
{
    static const SpeciesTable table = parseSpecies();
    return table[index];
}

std::string indexText(std::uint8_t index)
{
    constexpr char digits[] = "0123456789ABCDEF";
    return {digits[index >> 4], digits[index & 0x0F]};
}

std::string dexNumberText(int dexNumber)
{
    std::string text = std::to_string(dexNumber);
    // The size is tested before the subtraction because it is unsigned and would wrap for a text
    // longer than three. "4" gets two zeros, "151" none.
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

std::string speciesWords(std::uint8_t index)
{
    const std::optional<Species> species = speciesAt(index);
    if (!species)
        return "no species";
    if (species->dexNumber == 0)
        return "no species (" + species->name + ")";
    return species->name + " (No. " + dexNumberText(species->dexNumber) + ")";
}
