#include "starters/oakquestions.h"

#include "game/gametables.h"
#include "game/speciesfacts.h"
#include "starters/startertable.h"

#include <optional>

namespace {

// The game's text bytes.
constexpr char textStart = char(0x00);
constexpr char nextLine = char(0x4F);
constexpr char scrollOn = char(0x55);
constexpr char textEnd = char(0x57);
constexpr char nameEnd = char(0x50);

constexpr qint64 blockSize = oakQuestionsEnd - oakQuestionsOffset;

// Plain text in the game's characters; "#" is its "POKé" character.
QByteArray gameText(QLatin1StringView text)
{
    QByteArray bytes;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            bytes.append(char(0x80 + (c - 'A')));
        else if (c >= 'a' && c <= 'z')
            bytes.append(char(0xA0 + (c - 'a')));
        else if (c == ' ')
            bytes.append(char(0x7F));
        else if (c == '!')
            bytes.append(char(0xE7));
        else if (c == '?')
            bytes.append(char(0xE6));
        else if (c == ',')
            bytes.append(char(0xF4));
        else if (c == '#')
            bytes.append(char(0x54));
        else
            Q_UNREACHABLE();
    }
    return bytes;
}

// How Oak names a type: grass is "plant", as the game says it.
std::optional<QLatin1StringView> typeWord(quint8 type)
{
    switch (type) {
    case 0x00: return QLatin1StringView("normal");
    case 0x01: return QLatin1StringView("fighting");
    case 0x02: return QLatin1StringView("flying");
    case 0x03: return QLatin1StringView("poison");
    case 0x04: return QLatin1StringView("ground");
    case 0x05: return QLatin1StringView("rock");
    case 0x07: return QLatin1StringView("bug");
    case 0x08: return QLatin1StringView("ghost");
    case 0x14: return QLatin1StringView("fire");
    case 0x15: return QLatin1StringView("water");
    case 0x16: return QLatin1StringView("plant");
    case 0x17: return QLatin1StringView("electric");
    case 0x18: return QLatin1StringView("psychic");
    case 0x19: return QLatin1StringView("ice");
    case 0x1A: return QLatin1StringView("dragon");
    }
    return std::nullopt;
}

QByteArray shortQuestion(const QByteArray &name)
{
    return textStart + gameText(QLatin1StringView("So! You want")) + nextLine + name
        + gameText(QLatin1StringView("?")) + textEnd;
}

QByteArray fullQuestion(QLatin1StringView type, const QByteArray &name)
{
    return textStart + gameText(QLatin1StringView("So! You want the")) + nextLine + gameText(type)
        + gameText(QLatin1StringView(" #MON,")) + scrollOn + name + gameText(QLatin1StringView("?")) + textEnd;
}

// Both forms of one ball's question; the full one only for a Pokémon whose
// type the ROM names.
struct QuestionForms
{
    QByteArray full;
    QByteArray shortForm;
};

QuestionForms questionForms(QByteArrayView rom, quint8 species)
{
    const std::optional<QByteArray> name = gameSpeciesName(rom, species);
    if (!name)
        return {{}, shortQuestion(gameText(QLatin1StringView("this #MON")))};
    const std::optional<quint8> type = firstType(rom, pokedexNumber(rom, species));
    const std::optional<QLatin1StringView> word = type ? typeWord(*type) : std::nullopt;
    return {word ? fullQuestion(*word, *name) : QByteArray(), shortQuestion(*name)};
}

} // namespace

OakQuestions layOutOakQuestions(QByteArrayView rom, const Starters &species)
{
    std::array<QuestionForms, 3> forms;
    std::array<QByteArray, 3> chosen;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        forms[i] = questionForms(rom, species[i]);
        chosen[i] = forms[i].full.isEmpty() ? forms[i].shortForm : forms[i].full;
    }
    const auto total = [&] { return chosen[0].size() + chosen[1].size() + chosen[2].size(); };
    while (total() > blockSize) {
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i] == forms[i].full && (!longest || forms[i].full.size() > forms[*longest].full.size()))
                longest = i;
        }
        chosen[*longest] = forms[*longest].shortForm; // three short forms always fit
    }

    OakQuestions questions;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const qint64 offset = oakQuestionsOffset + questions.block.size();
        questions.addresses[i] = bankAddress(offset);
        questions.block += chosen[i];
    }
    questions.block.append(blockSize - questions.block.size(), nameEnd);
    return questions;
}

bool oakQuestionsInPlace(QByteArrayView rom)
{
    if (rom.size() < oakQuestionsEnd)
        return false;
    const QByteArray beginning = textStart + gameText(QLatin1StringView("So! You want"));
    for (const qint64 pointer : oakQuestionPointers) {
        if (quint8(rom[pointer]) != farTextCommand || quint8(rom[pointer + 3]) != oakQuestionsBank)
            return false;
        const quint16 address = quint16(quint8(rom[pointer + 1]) | quint8(rom[pointer + 2]) << 8);
        const qint64 offset = romOffset(oakQuestionsBank, address);
        if (offset < oakQuestionsOffset || offset >= oakQuestionsEnd || !rom.sliced(offset).startsWith(beginning))
            return false;
    }
    return true;
}
