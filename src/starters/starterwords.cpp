/*
 * Puts a field's text into words in two steps: text that gives a byte is described by that byte
 * alone, and only text that gives none falls back on the kept value, which may itself be absent or
 * no species.
 */
#include "starters/starterwords.h"

#include "game/species.h"
#include "starters/fieldbyte.h"

namespace {

std::string keptDescription(std::optional<std::uint8_t> kept)
{
    if (!kept)
        return "This starter is left as it is";
    const std::optional<Species> species = speciesAt(*kept);
    if (!species)
        return "This starter stays " + indexText(*kept) + ", no species";
    return "This starter stays " + species->name + " (" + indexText(*kept) + ")";
}

} // namespace

std::string starterDescription(std::string_view fieldText, std::optional<std::uint8_t> kept)
{
    const std::optional<std::uint8_t> index = fieldByte(fieldText);
    if (!index)
        return keptDescription(kept);
    return indexText(*index) + ": " + speciesWords(*index);
}
