/*
 * Builds Oak's three questions as game text, fits them into a block of fixed size and recognises
 * them in a ROM. There are two routes: layOut() composes questions from fixed words and the ROM's
 * tables, while rewordOakQuestions() edits the texts already there. Both make a full and a short
 * form for each ball, then shorten the longest full form until the block holds all three.
 * Addresses are indexed by ball, whatever the order in the block. oakQuestionsInPlace() tests a
 * ROM by laying the questions out again and comparing bytes, so a change to the wording or padding
 * also changes which ROMs it accepts.
 */
#include "starters/oakquestions.h"

#include "game/gamecharacters.h"
#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"
#include "starters/startertable.h"

#include <algorithm>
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
// Questions composed here close with textEnd, while textAt() takes either of these two bytes as
// the end of a text.
constexpr std::uint8_t textEnd = 0x57;
constexpr std::uint8_t textPrompt = 0x58;
constexpr std::uint8_t firstCapital = 0x80, lastCapital = 0x99, firstSmall = 0xA0;

// Text that this file spells, in the game's characters.
Bytes gameText(std::string_view text)
{
    const std::optional<Bytes> characters = gameCharacters(text);
    // The texts passed in are fixed in this file, so a failed conversion is a mistake here. Where
    // asserts are compiled out, it yields empty bytes.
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
    // The size covers bytes up to 0x1A. Gaps such as 0x06 stay empty, which leads questionForms()
    // to the short form. The table is built once and lives until the program ends, so the returned
    // reference stays valid.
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

QuestionForms questionForms(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<Bytes> name = gameSpeciesName(rom, tables, species);
    // An empty full form tells layOut() that only the short one may be used. That happens here,
    // without a name, and below when the type is unknown or has no word.
    if (!name)
        return {{}, shortQuestion(questionWords().thisPokemon)};
    const std::optional<std::uint8_t> type = firstType(rom, tables, pokedexNumber(rom, tables, species));
    const Bytes word = type ? typeText(*type) : Bytes();
    return {word.empty() ? Bytes() : fullQuestion(word, *name), shortQuestion(*name)};
}

// The address a far-text command of the lab names, as an offset in the
// command's bank.
std::optional<std::int64_t> questionAt(ByteView rom, std::int64_t command)
{
    // The command is four bytes: the operation, the address low and high, then the bank. Bank 0 is
    // refused along with anything unreadable.
    const std::optional<std::uint8_t> op = byteAt(rom, command);
    const std::optional<std::uint16_t> address = wordAt(rom, command + 1);
    const std::optional<std::uint8_t> bank = byteAt(rom, command + 3);
    if (op != farTextCommand || !address || !bank || *bank == 0)
        return std::nullopt;
    return offsetSeenFrom(rom, *bank, *address);
}

// The text at offset from its start byte up to its end, within the bank.
std::optional<Bytes> textAt(ByteView rom, std::int64_t offset)
{
    if (byteAt(rom, offset) != textStart)
        return std::nullopt;
    // The limit is the end of the bank where the text starts, so a text without an end byte gives
    // nothing instead of running on. The end byte is part of the result, which lets callers add
    // its size to find where the next text begins.
    for (std::int64_t at = offset + 1; at < bankEnd(bankOf(offset)); ++at) {
        const std::optional<std::uint8_t> byte = byteAt(rom, at);
        if (!byte)
            return std::nullopt;
        if (*byte == textEnd || *byte == textPrompt)
            return Bytes(rom.begin() + offset, rom.begin() + at + 1);
    }
    return std::nullopt;
}

bool isCapital(std::uint8_t c) { return c >= firstCapital && c <= lastCapital; }
// Small letters lie 0x20 above the capitals: 0x80 becomes 0xA0 and 0x99 becomes 0xB9. Other bytes,
// such as spaces and signs, pass unchanged.
std::uint8_t small(std::uint8_t c) { return isCapital(c) ? std::uint8_t(c - firstCapital + firstSmall) : c; }

// A word in capitals (as the name tables spell it), in small letters, and
// with a capital first.
std::array<Bytes, 3> spellings(const Bytes &word)
{
    // The three results have the length of the word and a fixed order. replaceWord() relies on
    // both: it compares that many bytes and uses the index of the old spelling to pick the new
    // one.
    Bytes smallWord = word, first = word;
    for (std::size_t i = 0; i < word.size(); ++i) {
        smallWord[i] = small(word[i]);
        if (i > 0)
            first[i] = small(word[i]);
    }
    return {word, smallWord, first};
}

// Replaces in text every spelling of from by the same spelling of to;
// whether there was one.
bool replaceWord(Bytes &text, const Bytes &from, const Bytes &to)
{
    // An empty word would match at every position, so it counts as not found.
    if (from.empty())
        return false;
    const std::array<Bytes, 3> olds = spellings(from), news = spellings(to);
    bool replaced = false;
    for (std::size_t at = 0; at + from.size() <= text.size();) {
        std::size_t spelling = 0;
        while (spelling < olds.size()
               && !std::equal(olds[spelling].begin(), olds[spelling].end(), text.begin() + std::ptrdiff_t(at)))
            ++spelling;
        if (spelling == olds.size()) {
            ++at;
            continue;
        }
        text.erase(text.begin() + std::ptrdiff_t(at), text.begin() + std::ptrdiff_t(at + from.size()));
        text.insert(text.begin() + std::ptrdiff_t(at), news[spelling].begin(), news[spelling].end());
        // The search goes on behind the inserted word, so a new word that contains the old one is
        // not replaced again. The size of text may change here, which is why the loop condition
        // reads it anew each time.
        at += news[spelling].size();
        replaced = true;
    }
    return replaced;
}

// A species' first type by the ROM's name of it and by Oak's word.
std::array<Bytes, 2> typeWords(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<std::uint8_t> type = firstType(rom, tables, pokedexNumber(rom, tables, species));
    if (!type)
        return {};
    // The order, the ROM's name first and Oak's word second, is the one rewordedForms() uses to
    // pair old words with new ones.
    return {typeName(rom, tables, *type).value_or(Bytes()), typeText(*type)};
}

// Whether the text names another type than the given ones, by Oak's word or
// the ROM's name of it, spelt in any of the three ways.
bool namesAnotherType(ByteView rom, const GameTables &tables, const Bytes &text, const std::array<Bytes, 2> &own)
{
    for (int type = 0; type < typeCount; ++type) {
        const Bytes words[] = {typeText(std::uint8_t(type)), typeName(rom, tables, std::uint8_t(type)).value_or(Bytes())};
        for (const Bytes &word : words) {
            if (word.empty() || word == own[0] || word == own[1])
                continue;
            // Replacing a word by itself leaves the bytes alone and only reports whether it occurs
            // in one of the three spellings. The copy is there because replaceWord() needs a text
            // it can write to.
            Bytes copy = text;
            if (replaceWord(copy, word, word))
                return true;
        }
    }
    return false;
}

// One ball's question in its own words for the new species, and the form
// that gives way; nothing when it does not name the old species, or names
// a type that is not the old species' (then the words and the tables
// disagree).
std::optional<QuestionForms> rewordedForms(ByteView rom, const GameTables &tables, const Bytes &text,
                                           std::uint8_t before, std::uint8_t after)
{
    const std::optional<Bytes> oldName = gameSpeciesName(rom, tables, before);
    const Bytes newName = gameSpeciesName(rom, tables, after).value_or(questionWords().thisPokemon);
    const std::array<Bytes, 2> oldTypes = typeWords(rom, tables, before), newTypes = typeWords(rom, tables, after);
    Bytes full = text;
    // The name is replaced in full as part of this condition, but the types are checked in the
    // untouched text, so that the new species' name cannot be taken for a type word.
    if (!oldName || !replaceWord(full, *oldName, newName) || namesAnotherType(rom, tables, text, oldTypes))
        return std::nullopt;
    // Each old word gives way to its counterpart, the ROM's name to the ROM's name and Oak's word
    // to Oak's. Where Oak has no word for the new type, the ROM's name stands in.
    for (std::size_t i = 0; i < oldTypes.size(); ++i)
        replaceWord(full, oldTypes[i], newTypes[i].empty() ? newTypes[0] : newTypes[i]);
    // The short form keeps the text from its start byte through the first line break. Without a
    // line break only the start byte is kept, and the new name follows it directly.
    const auto lineEnd = std::find(text.begin(), text.end(), nextLine);
    Bytes firstLine = lineEnd == text.end() ? Bytes{textStart} : Bytes(text.begin(), lineEnd + 1);
    return QuestionForms{full, joined({firstLine, newName, questionWords().questionMark, {textEnd}})};
}

} // namespace

std::optional<std::int64_t> ownWordsBlockEnd(ByteView rom, const std::array<std::int64_t, 3> &commands)
{
    std::array<std::int64_t, 3> starts{};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::optional<std::int64_t> start = questionAt(rom, commands[i]);
        if (!start)
            return std::nullopt;
        starts[i] = *start;
    }
    // The commands need not name the texts in the order they lie, so the starts are sorted before
    // they are checked for gaps.
    std::sort(starts.begin(), starts.end());
    std::int64_t end = starts[0];
    for (const std::int64_t start : starts) {
        const std::optional<Bytes> text = textAt(rom, start);
        // Each text must start exactly where the one before ended. Texts at 100, 140 and 185 with
        // sizes 40, 45 and 30 pass and end at 215. Two commands naming the same text fail, since
        // end has already moved past it.
        if (start != end || !text)
            return std::nullopt;
        end = start + sizeOf(*text);
    }
    while (end < bankEnd(bankOf(end)) && byteAt(rom, end) == nameEnd)
        ++end;
    return end;
}

std::optional<OakQuestions> rewordOakQuestions(ByteView rom, const OakQuestionsPlace &place, const Starters &before,
                                               const Starters &after)
{
    const GameTables tables = findGameTables(rom);
    // The balls' questions in the order they lie in the block.
    std::array<std::pair<std::int64_t, std::size_t>, 3> order;
    std::array<QuestionForms, 3> forms;
    std::array<Bytes, 3> chosen;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const std::optional<std::int64_t> start = questionAt(rom, place.commands[i]);
        const std::optional<Bytes> text = start ? textAt(rom, *start) : std::nullopt;
        // A question must lie wholly inside the block, because only the block is laid out anew.
        // One failing ball gives up all three, so no partly reworded result comes out.
        const std::optional<QuestionForms> reworded
            = text && *start >= place.block && *start + sizeOf(*text) <= place.blockEnd
            ? rewordedForms(rom, tables, *text, before[i], after[i])
            : std::nullopt;
        if (!reworded)
            return std::nullopt;
        order[i] = {*start, i};
        forms[i] = *reworded;
        chosen[i] = forms[i].full;
    }
    // Pairs sort by their start first, which restores the order of the texts in the ROM while the
    // second member remembers the ball.
    std::sort(order.begin(), order.end());
    const std::int64_t blockSize = place.blockEnd - place.block;
    const auto total = [&] { return std::int64_t(chosen[0].size() + chosen[1].size() + chosen[2].size()); };
    // With full forms of 44, 46 and 45 bytes, 135 in all, and a block of 120, the second gives way
    // first. If its short form has 28 bytes, the total is 117 and the loop ends with the other two
    // still full.
    while (total() > blockSize) {
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            // A question whose two forms are equal gains nothing by giving way. Without the second
            // test it would be picked again and again and the loop would not end. On equal sizes
            // the earlier ball gives way.
            if (chosen[i] == forms[i].full && forms[i].full != forms[i].shortForm
                && (!longest || forms[i].full.size() > forms[*longest].full.size()))
                longest = i;
        }
        if (!longest)
            return std::nullopt;
        chosen[*longest] = forms[*longest].shortForm;
    }
    OakQuestions questions;
    for (const auto &[start, i] : order) {
        // The address is taken before the text is appended, so it is where this question begins.
        // It is stored under the ball's index, not the position in the block.
        questions.addresses[i] = bankAddress(place.block + sizeOf(questions.block));
        questions.block.insert(questions.block.end(), chosen[i].begin(), chosen[i].end());
    }
    // The loop above has made the questions fit, so this only pads and never cuts. The result has
    // exactly the size of the block it replaces.
    questions.block.resize(std::size_t(blockSize), nameEnd);
    return questions;
}

namespace {

std::optional<OakQuestions> layOut(ByteView rom, const GameTables &tables, const OakQuestionsPlace &place,
                                   const Starters &species)
{
    const std::int64_t blockSize = place.blockEnd - place.block;
    std::array<QuestionForms, 3> forms;
    std::array<Bytes, 3> chosen;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        forms[i] = questionForms(rom, tables, species[i]);
        chosen[i] = forms[i].full.empty() ? forms[i].shortForm : forms[i].full;
    }
    const auto total = [&] { return std::int64_t(chosen[0].size() + chosen[1].size() + chosen[2].size()); };
    while (total() > blockSize) {
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            // A ball without a full form is never picked, since its chosen text is the short form
            // and not the empty full one. A ball already shortened no longer equals its full form
            // either, so each is picked at most once.
            if (chosen[i] == forms[i].full && (!longest || forms[i].full.size() > forms[*longest].full.size()))
                longest = i;
        }
        if (!longest)
            return std::nullopt; // not even the short forms fit
        chosen[*longest] = forms[*longest].shortForm;
    }

    OakQuestions questions;
    // Here the questions lie in ball order, unlike in rewordOakQuestions(), which keeps the order
    // it finds.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const std::int64_t offset = place.block + std::int64_t(questions.block.size());
        questions.addresses[i] = bankAddress(offset);
        questions.block.insert(questions.block.end(), chosen[i].begin(), chosen[i].end());
    }
    questions.block.resize(std::size_t(blockSize), nameEnd);
    return questions;
}

} // namespace

std::optional<OakQuestions> layOutOakQuestions(ByteView rom, const OakQuestionsPlace &place, const Starters &species)
{
    return layOut(rom, findGameTables(rom), place, species);
}

bool oakQuestionsInPlace(ByteView rom, const OakQuestionsPlace &place, const Starters &before)
{
    const std::int64_t blockSize = place.blockEnd - place.block;
    // The subspan below needs the whole block to be inside the ROM, so a shorter ROM is turned
    // away first.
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
            // The command as it must stand in the ROM, with the low byte first: address 0x4ABC is
            // written BC 4A. All three commands carry the bank of the block.
            const std::uint8_t command[] = {farTextCommand, std::uint8_t(address & 0xFF), std::uint8_t(address >> 8),
                                            std::uint8_t(bankOf(place.block))};
            if (sizeOf(rom) < place.commands[i] + std::int64_t(sizeof command)
                || !sameBytes(rom.subspan(std::size_t(place.commands[i]), sizeof command), command))
                return false;
        }
        return true;
    };
    const GameTables tables = findGameTables(rom);
    // The tables are looked up once for both tries. A layout that does not fit the block counts as
    // no match, and the released three are then still tried.
    return holds(layOut(rom, tables, place, before)) || holds(layOut(rom, tables, place, releasedStarters));
}

std::int64_t oakQuestionsBlockSize(ByteView rom)
{
    const GameTables tables = findGameTables(rom);
    std::int64_t size = 0;
    for (const std::uint8_t species : releasedStarters) {
        const QuestionForms forms = questionForms(rom, tables, species);
        // The form is chosen as layOut() chooses it at first, so the released three fill a block
        // of this size exactly, with none shortened and no padding.
        size += std::int64_t(forms.full.empty() ? forms.shortForm.size() : forms.full.size());
    }
    return size;
}
