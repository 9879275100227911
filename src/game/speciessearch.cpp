/*
 * Finds Pokémon by a typed name or number. findPokemon reduces the query to a key, matches it
 * against numbers when it is all digits and against names otherwise, and then ranks the matches by
 * kind. Names pass through the same searchKey as the query, so both are compared in one form; a
 * change to it affects both sides alike. The list searched is built from the species table at
 * first use and shared by reference afterwards.
 */
#include "game/speciessearch.h"

#include "game/species.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char32_t femaleSign = U'\u2640';
constexpr char32_t maleSign = U'\u2642';
constexpr char32_t replacement = U'\uFFFD';

// The next character of UTF-8 text, taken off its front; a byte that starts
// no well-formed character is taken as the replacement character.
char32_t takeCharacter(std::string_view &text)
{
    // Reads text unchecked, so text must not be empty when the function is called.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // A character cut off by the end of text is refused here, before the loop could read past that
    // end.
    bool wellFormed = length > 0 && length <= text.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        wellFormed = (byte(i) & 0xC0) == 0x80;
        c = c << 6 | (byte(i) & 0x3F);
    }
    // The smallest character that needs each length, indexed by length. It refuses overlong forms:
    // E0 80 AF decodes to 0x2F, which is below 0x800.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!wellFormed || c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        // Only one byte goes, so decoding resumes at the very next one. Every call takes at least
        // one byte, which is what ends the loop in searchKey.
        text.remove_prefix(1);
        return replacement;
    }
    text.remove_prefix(length);
    return c;
}

// The lead byte carries the length and the top bits, each later byte six more bits: 0xE9 becomes
// C3 A9.
void appendUtf8(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += char(c);
    } else if (c < 0x800) {
        text += char(0xC0 | c >> 6);
        text += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += char(0xE0 | c >> 12);
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    } else {
        text += char(0xF0 | c >> 18);
        text += char(0x80 | (c >> 12 & 0x3F));
        text += char(0x80 | (c >> 6 & 0x3F));
        text += char(0x80 | (c & 0x3F));
    }
}

// Whether a character is a letter or a digit of any kind. Up to Latin-1 as
// Unicode has it; beyond, everything but the blocks of punctuation, symbols
// and marks that a query may hold, which no Pokémon's name has.
bool isLetterOrNumber(char32_t c)
{
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c < 0x100)
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA
            || (c >= 0xBC && c <= 0xBE) || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    return !(c >= 0x2000 && c < 0x2C00) && !(c >= 0x3000 && c < 0x3040) && c != replacement;
}

char32_t toLower(char32_t c)
{
    // Capitals of ASCII and Latin-1 lie 0x20 below their small letters, as 0xC9 does below 0xE9.
    // 0xD7 is the multiplication sign and has no small form. Characters beyond Latin-1 keep their
    // case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

// The letters, digits and gender signs of text, in lower case: what
// searching compares. A sign tells the two Nidoran apart.
std::string searchKey(std::string_view text)
{
    std::string key;
    while (!text.empty()) {
        const char32_t c = takeCharacter(text);
        // The gender signs lie in the range from 0x2000 that isLetterOrNumber turns down, so they
        // must be let in by name. The replacement character is not, so malformed bytes leave no
        // trace in the key.
        if (isLetterOrNumber(c) || c == femaleSign || c == maleSign)
            appendUtf8(key, toLower(c));
    }
    return key;
}

// True for an empty key too, so findPokemon tests for that first.
bool allDigits(const std::string &key)
{
    return std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<MatchKind> numberMatch(const std::string &digits, int dexNumber)
{
    // Skips leading zeros but keeps the last digit, so "025" is read as "25" and "000" as "0". The
    // digits must not be empty, or size() - 1 would wrap.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
    // The limit of three digits keeps std::stoi from throwing on a number too long for an int.
    if (digits.size() - first <= 3 && std::stoi(digits.substr(first)) == dexNumber)
        return MatchKind::Whole;
    // The digits are sought as typed, zeros included, in the three-digit form: "02" is the whole
    // number 2, and a part of "025" and "102".
    if (dexNumberText(dexNumber).find(digits) != std::string::npos)
        return MatchKind::Part;
    return std::nullopt;
}

std::optional<MatchKind> nameMatch(const std::string &key, const std::string &name)
{
    const std::string nameKey = searchKey(name);
    // The tests go from narrow to wide, since a whole name is also a start and a start is also a
    // part.
    if (nameKey == key)
        return MatchKind::Whole;
    if (nameKey.starts_with(key))
        return MatchKind::Start;
    if (nameKey.find(key) != std::string::npos)
        return MatchKind::Part;
    return std::nullopt;
}

} // namespace

const std::vector<Pokemon> &pokedex()
{
    static const std::vector<Pokemon> list = [] {
        std::vector<Pokemon> pokemon;
        // An int counts here because a std::uint8_t could never pass 0xFF and the loop would not
        // end.
        for (int index = 0; index <= 0xFF; ++index) {
            const std::optional<Species> species = speciesAt(std::uint8_t(index));
            if (species && species->dexNumber > 0)
                pokemon.push_back({std::uint8_t(index), species->dexNumber, species->name});
        }
        // The entries were gathered by index. findPokemon relies on this order for its results.
        std::sort(pokemon.begin(), pokemon.end(),
                  [](const Pokemon &a, const Pokemon &b) { return a.dexNumber < b.dexNumber; });
        return pokemon;
    }();
    return list;
}

std::vector<PokemonMatch> findPokemon(std::string_view query)
{
    const std::string key = searchKey(query);
    const bool byNumber = !key.empty() && allDigits(key);
    std::vector<PokemonMatch> matches;
    for (const Pokemon &pokemon : pokedex()) {
        // A query of nothing but spaces or punctuation also has an empty key, and so matches every
        // Pokémon.
        const std::optional<MatchKind> kind = key.empty() ? MatchKind::Whole
            : byNumber                                    ? numberMatch(key, pokemon.dexNumber)
                                                          : nameMatch(key, pokemon.name);
        if (kind)
            matches.push_back({pokemon, *kind});
    }
    // The order of MatchKind's values is the ranking. The sort must be stable to keep Pokédex
    // order within a kind.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const PokemonMatch &a, const PokemonMatch &b) { return a.kind < b.kind; });
    return matches;
}
