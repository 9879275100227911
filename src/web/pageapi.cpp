// The core's functions as the page's script calls them: plain C functions
// that take numbers and UTF-8 text and give JSON text, with the ROM held
// here in memory while the page is open. Errors come back as {"error": ...}.

#include "bytes/error.h"
#include "game/gamecharacters.h"
#include "game/species.h"
#include "game/speciessearch.h"
#include "johto/johtochange.h"
#include "johto/johtospecies.h"
#include "starters/fieldbyte.h"
#include "starters/johtocard.h"
#include "starters/johtoprofile.h"
#include "starters/romwords.h"
#include "starters/startercard.h"
#include "starters/starterdraw.h"
#include "web/jsontext.h"
#include "web/pagechange.h"

#include <emscripten/emscripten.h>

#include <random>

namespace {

// The ROM the page opened, read once.
struct OpenedRom
{
    Bytes bytes;
    RomProfile profile;
};

OpenedRom opened;
// What the last call gives back; valid until the next call.
std::string answer;
Bytes download;

const char *answered(std::string json)
{
    answer = std::move(json);
    return answer.c_str();
}

// What --show says of a ROM, a string a line.
std::string shownJson(ByteView rom, const RomProfile &profile)
{
    std::vector<std::string> lines;
    for (const std::string &line : profile.johto ? johtoShownLines(rom, *profile.johto) : shownLines(profile))
        lines.push_back(jsonString(line));
    return jsonArray(lines);
}

// A species as a Gold, Silver or Crystal ROM names it ("CYNDAQUIL").
std::string johtoName(std::uint8_t species)
{
    const std::optional<Bytes> name = johtoSpeciesName(opened.bytes, opened.profile.johto->tables, species);
    const std::optional<std::string> text = name ? gameCharactersText(*name) : std::nullopt;
    return text ? *text : indexText(species) + ", no species";
}

// The name the page gives the starter a field keeps ("Charmander"); null when
// the ROM is not known to hold one.
std::string keptJson(ValueField field)
{
    const std::optional<std::uint8_t> kept = opened.profile.keptStarter(field);
    if (!kept)
        return "null";
    if (opened.profile.johto)
        return jsonObject({{"species", std::to_string(*kept)}, {"name", jsonString(johtoName(*kept))}});
    const std::optional<Species> species = speciesAt(*kept);
    return jsonObject({{"species", std::to_string(*kept)},
                       {"name", jsonString(species ? species->name : indexText(*kept) + ", no species")}});
}

// A field's text for a species number from the page, -1 keeping the starter.
FieldTexts fieldTexts(int first, int second, int third)
{
    FieldTexts texts;
    const int species[] = {first, second, third};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (species[i] >= 0)
            texts[i] = indexText(std::uint8_t(species[i]));
    }
    return texts;
}

std::string pictureJson(const FrontPicture &picture)
{
    std::string shades;
    for (const std::uint8_t shade : picture.shades)
        shades += char('0' + shade);
    std::vector<std::string> colours;
    for (const Rgb &colour : picture.colours) {
        colours.push_back(jsonArray({std::to_string(colour.red), std::to_string(colour.green),
                                     std::to_string(colour.blue)}));
    }
    return jsonObject({{"shades", jsonString(shades)}, {"colours", jsonArray(colours)}});
}

} // namespace

extern "C" {

// Why a file of size bytes is not opened as a ROM, as the desktop words it
// ("Could not open \"red.gb\": The file is empty"); empty when it may be.
EMSCRIPTEN_KEEPALIVE const char *quenvale_refusal(const char *fileName, double size)
{
    std::string_view reason;
    if (size > double(maxRomSize))
        reason = romTooLargeText;
    else if (size <= 0)
        reason = emptyFileText;
    if (reason.empty())
        return answered(jsonString(""));
    return answered(jsonString("Could not open \"" + std::string(fileName) + "\": " + std::string(reason)));
}

// The largest ROM opened, in bytes: a zip's ROM is unpacked to no more.
EMSCRIPTEN_KEEPALIVE double quenvale_largest_rom()
{
    return double(maxRomSize);
}

// The warning for the file opened when it does not look like English Red or
// Blue.
EMSCRIPTEN_KEEPALIVE const char *quenvale_warning(const char *fileName)
{
    return answered(jsonString(unexpectedRomWarning(fileName, opened.profile.missing)));
}

// Room for a ROM of size bytes, for the page to copy the file into before
// quenvale_open().
EMSCRIPTEN_KEEPALIVE std::uint8_t *quenvale_rom_buffer(std::size_t size)
{
    opened = OpenedRom{Bytes(size), RomProfile{}};
    return opened.bytes.data();
}

// Reads what the ROM in the buffer is: {"shown": the --show lines,
// "recognised": bool, "kept": [the starter each field keeps, or null]}.
EMSCRIPTEN_KEEPALIVE const char *quenvale_open()
{
    opened.profile = profileOf(opened.bytes);
    return answered(jsonObject({{"shown", shownJson(opened.bytes, opened.profile)},
                                {"recognised", opened.profile.recognised() ? "true" : "false"},
                                {"kept", jsonArray({keptJson(ValueField::First), keptJson(ValueField::Second),
                                                    keptJson(ValueField::Third)})}}));
}

// The Pokémon the open ROM's starters may be, in Pokédex order: [[species
// number, Pokédex number, name]]; Red and Blue's 151, or those of Gold,
// Silver or Crystal as the ROM names them.
EMSCRIPTEN_KEEPALIVE const char *quenvale_pokedex()
{
    std::vector<std::string> entries;
    if (opened.profile.johto) {
        for (const std::uint8_t species : johtoStarterChoices(*opened.profile.johto)) {
            entries.push_back(jsonArray({std::to_string(species), std::to_string(species), jsonString(johtoName(species))}));
        }
        return answered(jsonArray(entries));
    }
    for (const Pokemon &pokemon : pokedex()) {
        entries.push_back(jsonArray({std::to_string(pokemon.index), std::to_string(pokemon.dexNumber),
                                     jsonString(pokemon.name)}));
    }
    return answered(jsonArray(entries));
}

// The species numbers of the Pokémon that match a search, best first, as
// the command line and the chooser match them.
EMSCRIPTEN_KEEPALIVE const char *quenvale_find(const char *query)
{
    std::vector<std::string> found;
    if (opened.profile.johto) {
        for (const std::uint8_t species : johtoSpeciesMatching(opened.bytes, *opened.profile.johto, query)) {
            if (!refusedJohtoStarter(*opened.profile.johto, species))
                found.push_back(std::to_string(species));
        }
        return answered(jsonArray(found));
    }
    for (const PokemonMatch &match : findPokemon(query))
        found.push_back(std::to_string(match.pokemon.index));
    return answered(jsonArray(found));
}

// The card of a species as the open ROM gives it, with its picture's shades
// (a digit a pixel, row after row) and colours; null for a number that is no
// species.
EMSCRIPTEN_KEEPALIVE const char *quenvale_card(int species)
{
    std::optional<StarterCard> card;
    if (species >= 0 && species <= 0xFF) {
        card = opened.profile.johto
            ? johtoStarterCard(opened.bytes, *opened.profile.johto, std::uint8_t(species))
            : starterCard(opened.bytes, findGameTables(opened.bytes), opened.profile.recognised(), std::uint8_t(species));
    }
    if (!card)
        return answered("null");
    return answered(jsonObject({{"picture", card->picture ? pictureJson(*card->picture) : "null"},
                                {"pictureName", jsonString(card->pictureName)},
                                {"pictureNote", jsonString(card->pictureNote)},
                                {"name", jsonString(card->name)},
                                {"number", jsonString(card->number)},
                                {"types", jsonString(card->types)},
                                {"stats", jsonString(card->stats)},
                                {"moves", jsonString(card->moves)},
                                {"attack", jsonString(card->attack)},
                                {"evolutions", jsonString(card->evolutions)}}));
}

// Draws the starter of one field (0 to 2) by the command line's rule, given
// what the three fields hold (species numbers, -1 keeping the starter):
// another Pokémon than the other two are set to or keep. seed comes from the
// page's own source of chance.
EMSCRIPTEN_KEEPALIVE int quenvale_draw(int field, int first, int second, int third, std::uint32_t seed)
{
    if (field < 0 || field > 2)
        return 0;
    FieldTexts texts = fieldTexts(first, second, third);
    std::array<bool, 3> drawn{};
    drawn[std::size_t(field)] = true;
    std::mt19937 generator(seed);
    drawStarters(texts, drawn, opened.profile, [&generator](std::uint32_t count) {
        return std::uniform_int_distribution<std::uint32_t>(0, count - 1)(generator);
    });
    return fieldByte(texts[std::size_t(field)]).value_or(0);
}

// Changes the open ROM's starters to the three species numbers (-1 keeps a
// starter) and makes the download: 0 the changed ROM, 1 a BPS patch, 2 an IPS
// patch. Gives {"size": bytes, "shown": the --show lines of the changed ROM};
// the bytes are at quenvale_download() until the next change.
EMSCRIPTEN_KEEPALIVE const char *quenvale_change(int first, int second, int third, int kind)
{
    try {
        if (opened.profile.johto) {
            for (const int species : {first, second, third}) {
                const std::optional<std::string> refused
                    = species >= 0 ? refusedJohtoStarter(*opened.profile.johto, std::uint8_t(species)) : std::nullopt;
                if (refused)
                    throw Error(*refused);
            }
        }
        Bytes changed;
        download = downloadOf(opened.bytes, opened.profile, fieldTexts(first, second, third),
                              static_cast<Download>(kind), changed);
        return answered(jsonObject({{"size", std::to_string(download.size())},
                                    {"shown", shownJson(changed, profileOf(changed))}}));
    } catch (const Error &error) {
        download.clear();
        return answered(jsonObject({{"error", jsonString(error.what())}}));
    }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t *quenvale_download()
{
    return download.data();
}

} // extern "C"
