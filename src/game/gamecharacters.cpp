#include "game/gamecharacters.h"

#include <array>

namespace {

// A run of characters: `count` bytes from `byte` stand for as many
// characters from `text`'s first, a letter or digit; a run of one stands for
// all of `text`.
struct CharacterRun
{
    std::uint8_t byte;
    std::string_view text;
    int count = 1;
};

constexpr std::array<CharacterRun, 18> characterRuns{{
    // Letters and digits, in runs.
    {0x80, "A", 26},
    {0xA0, "a", 26},
    {0xF6, "0", 10},
    // Space and marks.
    {0x7F, " "},
    {0x9A, "("},
    {0x9B, ")"},
    {0x9C, ":"},
    {0xBA, "\u00E9"}, // é
    {0xE0, "'"},
    {0xE3, "-"},
    {0xE6, "?"},
    {0xE7, "!"},
    {0xE8, "."},
    {0xEF, "\u2642"}, // ♂
    {0xF3, "/"},
    {0xF4, ","},
    {0xF5, "\u2640"}, // ♀
    // One character for four letters, as in "POKéMON".
    {0x54, "POK\u00E9"},
}};

} // namespace

std::optional<std::string> gameCharactersText(ByteView characters)
{
    std::string text;
    for (const std::uint8_t byte : characters) {
        const CharacterRun *run = nullptr;
        for (const CharacterRun &candidate : characterRuns) {
            if (byte >= candidate.byte && byte < candidate.byte + candidate.count)
                run = &candidate;
        }
        if (!run)
            return std::nullopt;
        if (run->count == 1)
            text += run->text;
        else
            text += char(run->text[0] + (byte - run->byte));
    }
    return text;
}

std::optional<Bytes> gameCharacters(std::string_view text)
{
    Bytes characters;
    while (!text.empty()) {
        // The longest text a character stands for wins: "POKé" over "P".
        std::optional<std::uint8_t> byte;
        std::size_t length = 0;
        for (const CharacterRun &run : characterRuns) {
            if (run.count > 1) {
                const int step = text[0] - run.text[0];
                if (step >= 0 && step < run.count && length < 1) {
                    byte = std::uint8_t(run.byte + step);
                    length = 1;
                }
            } else if (text.starts_with(run.text) && run.text.size() > length) {
                byte = run.byte;
                length = run.text.size();
            }
        }
        if (!byte)
            return std::nullopt;
        characters.push_back(*byte);
        text.remove_prefix(length);
    }
    return characters;
}
