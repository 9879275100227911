#include "starters/oakquestions.h"

#include "game/gamecharacters.h"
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

constexpr qint64 blockSize = oakQuestionsEnd - oakQuestionsOffset;

// Text that this file spells, in the game's characters.
QByteArray gameText(QStringView text)
{
    const std::optional<QByteArray> characters = gameCharacters(text);
    Q_ASSERT(characters);
    return characters.value_or(QByteArray());
}

// How Oak names a type: grass is "plant", as the game says it.
std::optional<QStringView> typeWord(quint8 type)
{
    switch (type) {
    case 0x00: return u"normal";
    case 0x01: return u"fighting";
    case 0x02: return u"flying";
    case 0x03: return u"poison";
    case 0x04: return u"ground";
    case 0x05: return u"rock";
    case 0x07: return u"bug";
    case 0x08: return u"ghost";
    case 0x14: return u"fire";
    case 0x15: return u"water";
    case 0x16: return u"plant";
    case 0x17: return u"electric";
    case 0x18: return u"psychic";
    case 0x19: return u"ice";
    case 0x1A: return u"dragon";
    }
    return std::nullopt;
}

QByteArray shortQuestion(const QByteArray &name)
{
    return textStart + gameText(u"So! You want") + nextLine + name + gameText(u"?") + textEnd;
}

QByteArray fullQuestion(QStringView type, const QByteArray &name)
{
    return textStart + gameText(u"So! You want the") + nextLine + gameText(type)
        + gameText(u" POK\u00E9MON,") + scrollOn + name + gameText(u"?") + textEnd;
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
        return {{}, shortQuestion(gameText(u"this POK\u00E9MON"))};
    const std::optional<quint8> type = firstType(rom, pokedexNumber(rom, species));
    const std::optional<QStringView> word = type ? typeWord(*type) : std::nullopt;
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

bool oakQuestionsInPlace(QByteArrayView rom, const Starters &before)
{
    if (rom.size() < oakQuestionsEnd)
        return false;
    const auto holds = [&](const OakQuestions &questions) {
        if (rom.sliced(oakQuestionsOffset, blockSize) != questions.block)
            return false;
        for (std::size_t i = 0; i < oakQuestionPointers.size(); ++i) {
            const quint16 address = questions.addresses[i];
            const char command[] = {char(farTextCommand), char(address & 0xFF), char(address >> 8),
                                    char(oakQuestionsBank)};
            if (rom.sliced(oakQuestionPointers[i], sizeof command) != QByteArrayView(command, sizeof command))
                return false;
        }
        return true;
    };
    return holds(layOutOakQuestions(rom, before)) || holds(layOutOakQuestions(rom, releasedStarters));
}
