#include "starters/johtocard.h"

#include "game/gamecharacters.h"
#include "game/species.h"
#include "johto/johtochange.h"
#include "johto/johtospecies.h"

#include <array>
#include <string_view>

namespace {

// The words for the base stats, in the order of the base data, three a line.
constexpr std::array<std::string_view, 6> statWords{"HP", "Attack", "Defense", "Speed", "Sp. Atk", "Sp. Def"};
constexpr std::size_t statsOnALine = 3;

std::string text(const std::optional<Bytes> &characters)
{
    const std::optional<std::string> words = characters ? gameCharactersText(*characters) : std::nullopt;
    return words.value_or("");
}

} // namespace

std::optional<StarterCard> johtoStarterCard(ByteView rom, const JohtoLayout &layout, std::uint8_t species)
{
    if (refusedJohtoStarter(layout, species) || !isJohtoSpecies(species))
        return std::nullopt;
    StarterCard card;
    card.name = text(johtoSpeciesName(rom, layout.tables, species));
    card.pictureName = "Picture of " + card.name;
    card.pictureNote = "Gold, Silver and Crystal's pictures are not shown";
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
    return card;
}
