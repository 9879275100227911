/*
 * Builds the text of the three questions for three starters, and checks whether a ROM already
 * holds that text. The layout reads each question's first line through the place's pointers, joins
 * it to the species name and type word, chooses long or short forms by the room in the block, then
 * packs them and records their addresses. The check runs the same layout on the ROM as it stands
 * and compares the result, so both follow one set of rules.
 */
#include "johto/elmquestions.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "johto/johtospecies.h"
#include "johto/johtotables.h"

#include <algorithm>

using namespace johto;

namespace {

void append(Bytes &bytes, ByteView more)
{
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// The characters go in with their values unchanged, so text passed here must already be in the
// game's own character codes.
void append(Bytes &bytes, std::string_view characters)
{
    bytes.insert(bytes.end(), characters.begin(), characters.end());
}

// The first line of the question a writetext points at: from its start
// (00) up to its first new line (4F), within the block.
std::optional<Bytes> firstLine(ByteView rom, const ElmQuestionsPlace &place, std::int64_t pointer)
{
    const std::optional<std::uint16_t> address = wordAt(rom, pointer);
    if (!address)
        return std::nullopt;
    const std::optional<std::int64_t> start = offsetSeenFrom(rom, place.bank, *address);
    // The pointer must lead into the block itself, to a byte that opens a text. blockEnd is
    // exclusive.
    if (!start || *start < place.block || *start >= place.blockEnd || rom[std::size_t(*start)] != textStart)
        return std::nullopt;
    const auto begin = rom.begin() + *start;
    // Reaching blockEnd means the line does not end within the block, which counts as unreadable.
    // The textLine byte is not part of the result; layOutElmQuestions adds it back.
    const auto end = std::find(begin, rom.begin() + place.blockEnd, textLine);
    if (end == rom.begin() + place.blockEnd)
        return std::nullopt;
    return Bytes(begin, end);
}

} // namespace

std::optional<ElmQuestions> layOutElmQuestions(ByteView rom, const JohtoTables &tables,
                                               const ElmQuestionsPlace &place, const JohtoStarters &starters)
{
    // firstLine indexes the ROM by these bounds, and room is their difference made unsigned, so a
    // reversed or overhanging block must be turned away first.
    if (place.block < 0 || place.blockEnd > sizeOf(rom) || place.block >= place.blockEnd)
        return std::nullopt;
    std::array<Bytes, 3> full, shortForm;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<Bytes> line = firstLine(rom, place, place.pointers[i]);
        const std::optional<Bytes> name = johtoSpeciesName(rom, tables, starters[i]);
        const std::optional<Bytes> type = johtoTypeWord(rom, tables, starters[i]);
        if (!line || !name || !type)
            return std::nullopt;
        Bytes start = *line;
        start.push_back(textLine);
        append(start, *name);
        full[i] = start;
        append(full[i], commaThe);
        full[i].push_back(textCont);
        append(full[i], *type);
        append(full[i], spacePokemonQuestion);
        full[i].push_back(textDone);
        shortForm[i] = start;
        append(shortForm[i], questionMark);
        shortForm[i].push_back(textDone);
    }
    const std::size_t room = std::size_t(place.blockEnd - place.block);
    std::array<bool, 3> shortened{};
    const auto form = [&](std::size_t i) -> const Bytes & { return shortened[i] ? shortForm[i] : full[i]; };
    const auto size = [&] { return form(0).size() + form(1).size() + form(2).size(); };
    // Each pass shortens one question, so there are at most three. With room for 110 bytes and
    // full forms of 40, 42 and 42 (124 in all), the strict comparison picks the second; if its
    // short form takes 25, the total is 107 and the loop ends.
    while (size() > room) {
        std::optional<std::size_t> longest;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!shortened[i] && (!longest || full[i].size() > full[*longest].size()))
                longest = i;
        }
        if (!longest)
            return std::nullopt;
        shortened[*longest] = true;
    }
    ElmQuestions questions;
    for (std::size_t i = 0; i < 3; ++i) {
        // The address is taken before the form is appended, while the block's size is still this
        // form's starting point: forms of 40, 25 and 42 bytes start 0, 40 and 65 bytes into the
        // block.
        questions.addresses[i] = bankAddress(place.block + std::int64_t(questions.block.size()));
        append(questions.block, form(i));
    }
    // The forms fit by now, so this only ever lengthens the block, to exactly the size of the
    // place it is written over.
    questions.block.resize(room, textEnd);
    return questions;
}

// This also holds after a rewrite: each new text still begins with the same first line and its
// textLine, so laying it out again gives the same bytes.
bool elmQuestionsInPlace(ByteView rom, const JohtoTables &tables, const ElmQuestionsPlace &place,
                         const JohtoStarters &starters)
{
    const std::optional<ElmQuestions> questions = layOutElmQuestions(rom, tables, place, starters);
    if (!questions)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (wordAt(rom, place.pointers[i]) != questions->addresses[i])
            return false;
    }
    return sameBytes(rom.subspan(std::size_t(place.block), questions->block.size()), questions->block);
}
