#include "starters/oakquestions.h"

#include "game/gamecharacters.h"
#include "game/gametables.h"
#include "game/speciesfacts.h"
#include "starters/startertable.h"

#include <array>
#include <cassert>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The game's text bytes.
constexpr std::uint8_t textStart = 0x00;
constexpr std::uint8_t nextLine = 0x4F;
constexpr std::uint8_t scrollOn = 0x55;
constexpr std::uint8_t textEnd = 0x57;

// Text that this file spells, in the game's characters.
Bytes gameText(std::string_view text)
{
    const std::optional<Bytes> characters = gameCharacters(text);
    assert(characters);
    return characters.value_or(Bytes());
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes bytes;
    for (const Bytes &part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// How Oak names a type, in the game's characters: grass is "plant", as the
// game says it. Empty for a type he has no word for.
const Bytes &typeText(std::uint8_t type)
{
    static const std::array<Bytes, 0x1B> texts = [] {
        std::array<Bytes, 0x1B> words;
        const std::pair<std::uint8_t, std::string_view> named[] = {
            {0x00, "normal"}, {0x01, "fighting"}, {0x02, "flying"},   {0x03, "poison"}, {0x04, "ground"},
            {0x05, "rock"},   {0x07, "bug"},      {0x08, "ghost"},    {0x14, "fire"},   {0x15, "water"},
            {0x16, "plant"},  {0x17, "electric"}, {0x18, "psychic"},  {0x19, "ice"},    {0x1A, "dragon"},
        };
        for (const auto &[byte, word] : named)
            words[byte] = gameText(word);
        return words;
    }();
    static const Bytes none;
    return type < texts.size() ? texts[type] : none;
}

// The words of the questions, in the game's characters.
struct QuestionWords
{
    Bytes soYouWant = gameText("So! You want");
    Bytes soYouWantThe = gameText("So! You want the");
    Bytes pokemon = gameText(" POK\u00E9MON,");
    Bytes questionMark = gameText("?");
    Bytes thisPokemon = gameText("this POK\u00E9MON");
};

const QuestionWords &questionWords()
{
    static const QuestionWords words;
    return words;
}

Bytes shortQuestion(const Bytes &name)
{
    const QuestionWords &words = questionWords();
    return joined({{textStart}, words.soYouWant, {nextLine}, name, words.questionMark, {textEnd}});
}

Bytes fullQuestion(const Bytes &type, const Bytes &name)
{
    const QuestionWords &words = questionWords();
    return joined({{textStart}, words.soYouWantThe, {nextLine}, type, words.pokemon, {scrollOn}, name,
                   words.questionMark, {textEnd}});
}

// Both forms of one ball's question; the full one only for a Pokémon whose
// type the ROM names.
struct QuestionForms
{
    Bytes full;
    Bytes shortForm;
};

QuestionForms questionForms(ByteView rom, std::uint8_t species)
{
    const std::optional<Bytes> name = gameSpeciesName(rom, findGameTables(rom), species);
    if (!name)
        return {{}, shortQuestion(questionWords().thisPokemon)};
    const std::optional<std::uint8_t> type = firstType(rom, findGameTables(rom), pokedexNumber(rom, findGameTables(rom), species));
    const Bytes word = type ? typeText(*type) : Bytes();
    return {word.empty() ? Bytes() : fullQuestion(word, *name), shortQuestion(*name)};
}

} // namespace

std::optional<OakQuestions> layOutOakQuestions(ByteView rom, const OakQuestionsPlace &place, const Starters &species)
{
    const std::int64_t blockSize = place.blockEnd - place.block;
    std::array<QuestionForms, 3> forms;
    std::array<Bytes, 3> chosen;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        forms[i] = questionForms(rom, species[i]);
        chosen[i] = forms[i].full.empty() ? forms[i].shortForm : forms[i].full;
    }
    const auto total = [&] { return std::int64_t(chosen[0].size() + chosen[1].size() + chosen[2].size()); };
    while (total() > blockSize) {
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i] == forms[i].full && (!longest || forms[i].full.size() > forms[*longest].full.size()))
                longest = i;
        }
        if (!longest)
            return std::nullopt; // not even the short forms fit
        chosen[*longest] = forms[*longest].shortForm;
    }

    OakQuestions questions;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const std::int64_t offset = place.block + std::int64_t(questions.block.size());
        questions.addresses[i] = bankAddress(offset);
        questions.block.insert(questions.block.end(), chosen[i].begin(), chosen[i].end());
    }
    questions.block.resize(std::size_t(blockSize), nameEnd);
    return questions;
}

bool oakQuestionsInPlace(ByteView rom, const OakQuestionsPlace &place, const Starters &before)
{
    const std::int64_t blockSize = place.blockEnd - place.block;
    if (sizeOf(rom) < place.blockEnd)
        return false;
    const auto holds = [&](const std::optional<OakQuestions> &laidOut) {
        if (!laidOut)
            return false;
        const OakQuestions &questions = *laidOut;
        if (!sameBytes(rom.subspan(std::size_t(place.block), std::size_t(blockSize)), questions.block))
            return false;
        for (std::size_t i = 0; i < place.commands.size(); ++i) {
            const std::uint16_t address = questions.addresses[i];
            const std::uint8_t command[] = {farTextCommand, std::uint8_t(address & 0xFF), std::uint8_t(address >> 8),
                                            std::uint8_t(bankOf(place.block))};
            if (sizeOf(rom) < place.commands[i] + std::int64_t(sizeof command)
                || !sameBytes(rom.subspan(std::size_t(place.commands[i]), sizeof command), command))
                return false;
        }
        return true;
    };
    return holds(layOutOakQuestions(rom, place, before)) || holds(layOutOakQuestions(rom, place, releasedStarters));
}

std::int64_t oakQuestionsBlockSize(ByteView rom)
{
    std::int64_t size = 0;
    for (const std::uint8_t species : releasedStarters) {
        const QuestionForms forms = questionForms(rom, species);
        size += std::int64_t(forms.full.empty() ? forms.shortForm.size() : forms.full.size());
    }
    return size;
}
