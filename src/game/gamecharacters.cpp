#include "game/gamecharacters.h"

#include <array>

namespace {

// A run of characters: `count` bytes from `byte` stand for as many
// characters from `text`'s first; a run of one stands for all of `text`.
struct CharacterRun
{
    quint8 byte;
    QStringView text;
    int count = 1;
};

constexpr std::array<CharacterRun, 18> characterRuns{{
    // Letters and digits, in runs.
    {0x80, u"A", 26},
    {0xA0, u"a", 26},
    {0xF6, u"0", 10},
    // Space and marks.
    {0x7F, u" "},
    {0x9A, u"("},
    {0x9B, u")"},
    {0x9C, u":"},
    {0xBA, u"\u00E9"}, // é
    {0xE0, u"'"},
    {0xE3, u"-"},
    {0xE6, u"?"},
    {0xE7, u"!"},
    {0xE8, u"."},
    {0xEF, u"\u2642"}, // ♂
    {0xF3, u"/"},
    {0xF4, u","},
    {0xF5, u"\u2640"}, // ♀
    // One character for four letters, as in "POKéMON".
    {0x54, u"POK\u00E9"},
}};

} // namespace

std::optional<QString> gameCharactersText(QByteArrayView characters)
{
    QString text;
    for (const char c : characters) {
        const quint8 byte = quint8(c);
        const CharacterRun *run = nullptr;
        for (const CharacterRun &candidate : characterRuns) {
            if (byte >= candidate.byte && byte < candidate.byte + candidate.count)
                run = &candidate;
        }
        if (!run)
            return std::nullopt;
        if (run->count == 1)
            text.append(run->text);
        else
            text.append(QChar(run->text[0].unicode() + (byte - run->byte)));
    }
    return text;
}

std::optional<QByteArray> gameCharacters(QStringView text)
{
    QByteArray characters;
    while (!text.isEmpty()) {
        // The longest text a character stands for wins: "POKé" over "P".
        std::optional<quint8> byte;
        qsizetype length = 0;
        for (const CharacterRun &run : characterRuns) {
            if (run.count > 1) {
                const int step = text[0].unicode() - run.text[0].unicode();
                if (step >= 0 && step < run.count && length < 1) {
                    byte = quint8(run.byte + step);
                    length = 1;
                }
            } else if (text.startsWith(run.text) && run.text.size() > length) {
                byte = run.byte;
                length = run.text.size();
            }
        }
        if (!byte)
            return std::nullopt;
        characters.append(char(*byte));
        text = text.sliced(length);
    }
    return characters;
}
