/*
 * Turns a ROM's header title and a species number into the text a person reads. The family passed
 * in decides which titles are tried, so the title only refines a family already settled and a
 * strange title still gets a name. The species text looks names up through the tables of the
 * layout.
 */
#include "johto/johtogame.h"

#include "game/gamecharacters.h"
#include "game/romheader.h"
#include "johto/johtospecies.h"

#include <string_view>

namespace {

// The header's byte that counts the game's releases: 1 for Crystal 1.1.
constexpr std::int64_t versionOffset = 0x14C;

bool titleIs(ByteView rom, std::string_view title)
{
    if (sizeOf(rom) < titleOffset + titleLength)
        return false;
    // Only as many bytes as the expected title has are compared, so whatever follows it in the
    // header does not matter.
    const ByteView bytes = rom.subspan(std::size_t(titleOffset), title.size());
    return std::equal(bytes.begin(), bytes.end(), title.begin());
}

} // namespace

std::string johtoGameText(ByteView rom, JohtoFamily family)
{
    if (family == JohtoFamily::GoldSilver) {
        if (titleIs(rom, "POKEMON_GLD"))
            return "English Pok\u00e9mon Gold";
        if (titleIs(rom, "POKEMON_SLV"))
            return "English Pok\u00e9mon Silver";
        return "English Pok\u00e9mon Gold or Silver, but the title names neither";
    }
    if (titleIs(rom, "PM_CRYSTAL"))
        return rom[versionOffset] == 1 ? "English Pok\u00e9mon Crystal (version 1.1)" : "English Pok\u00e9mon Crystal";
    return "English Pok\u00e9mon Crystal, but the title does not name it";
}

std::string johtoSpeciesText(ByteView rom, const JohtoLayout &layout, std::uint8_t species)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text{digits[species >> 4], digits[species & 0xF]};
    const std::optional<Bytes> name = johtoSpeciesName(rom, layout.tables, species);
    // A name that cannot be read or turned into text is left out, and the number still stands.
    const std::optional<std::string> words = name ? gameCharactersText(*name) : std::nullopt;
    if (words)
        text += " " + *words;
    if (isJohtoSpecies(species)) {
        const std::string number = std::to_string(species);
        // Pads to three digits, 7 to 007; a byte has at most three, so the count cannot go below
        // zero.
        text += " (No. " + std::string(3 - number.size(), '0') + number + ")";
    } else {
        text += " (no Pok\u00e9mon)";
    }
    return text;
}
