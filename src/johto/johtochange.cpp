/*
 * Carries the choice of new starters through the rest of the ROM, one stage at a time, and tells
 * which species may be chosen. The stages take no starters as arguments: they read them back from
 * the balls in the working copy, so the balls must hold the chosen species beforehand. The
 * layout's own starters serve as the old values to compare with. A stage that cannot find or fit
 * what it needs leaves its bytes as they are.
 */
#include "johto/johtochange.h"

#include "game/romheader.h"
#include "johto/elmquestions.h"
#include "johto/johtospecies.h"
#include "johto/johtotables.h"
#include "johto/stadiumchecksums.h"

using namespace johto;

namespace {

// The first species place of each ball stands for the whole ball.
JohtoStarters startersGiven(ByteView rom, const JohtoLayout &layout)
{
    JohtoStarters starters{};
    for (std::size_t i = 0; i < starters.size(); ++i)
        starters[i] = rom[std::size_t(layout.balls[i].species[0])];
    return starters;
}

void writeBytes(WorkingCopy &rom, std::int64_t offset, ByteView bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        writeByte(rom, offset + std::int64_t(i), bytes[i]);
}

void rewriteQuestions(WorkingCopy &rom, const JohtoLayout &layout)
{
    if (!layout.questions)
        return;
    // The new text is complete before the first write, which matters because its first lines are
    // read from the same block that is then overwritten.
    const std::optional<ElmQuestions> questions
        = layOutElmQuestions(rom.bytes(), layout.tables, *layout.questions, startersGiven(rom.bytes(), layout));
    if (!questions)
        return;
    writeBytes(rom, layout.questions->block, questions->block);
    for (std::size_t i = 0; i < questions->addresses.size(); ++i) {
        // Addresses are stored low byte first: 0x5C3A becomes 3A 5C.
        writeByte(rom, layout.questions->pointers[i], std::uint8_t(questions->addresses[i]));
        writeByte(rom, layout.questions->pointers[i] + 1, std::uint8_t(questions->addresses[i] >> 8));
    }
}

void evolveRival(WorkingCopy &rom, const JohtoLayout &layout)
{
    const JohtoStarters given = startersGiven(rom.bytes(), layout);
    for (const RivalMember &member : layout.rival) {
        const std::size_t ball = std::size_t(member.ball);
        // A member is left alone when its ball's starter is unchanged, or when its place no longer
        // holds the species the layout recorded, so other edits are not overwritten.
        if (given[ball] == layout.starters[ball] || rom.bytes()[std::size_t(member.species)] != member.now)
            continue;
        const std::vector<std::uint8_t> line = johtoLine(rom.bytes(), layout.tables, given[ball]);
        // A line shorter than the member's stage gives its last species: stage 2 in a line of two
        // takes index 1.
        const std::uint8_t species = line[std::min(std::size_t(member.stage), line.size() - 1)];
        std::optional<std::array<std::uint8_t, 4>> moves;
        if (member.moves) {
            // Moves are worked out before the species is written, so a member whose moves cannot
            // be filled keeps both its old species and its old moves.
            moves = johtoFillMoves(rom.bytes(), layout.tables, species, member.level);
            if (!moves)
                continue;
        }
        writeByte(rom, member.species, species);
        if (moves)
            writeBytes(rom, *member.moves, *moves);
    }
}

void showInOpening(WorkingCopy &rom, const JohtoLayout &layout)
{
    const JohtoStarters given = startersGiven(rom.bytes(), layout);
    // One picture of another size leaves the whole opening as it was, even for the balls whose
    // pictures would fit, so old and new starters are not mixed there.
    for (const std::uint8_t species : given) {
        if (johtoPictureSize(rom.bytes(), layout.tables, species) != smallPictureSize)
            return;
    }
    for (const OpeningPlace &place : layout.opening) {
        if (rom.bytes()[std::size_t(place.offset)] == layout.starters[std::size_t(place.ball)])
            writeByte(rom, place.offset, given[std::size_t(place.ball)]);
    }
}

void updateChecksums(WorkingCopy &rom, const JohtoLayout &layout)
{
    // The Stadium checksums are themselves bytes that the global checksum adds up, so they must be
    // written before it is computed.
    if (layout.stadium)
        writeBytes(rom, stadiumChecksumsOffset, stadiumChecksums(rom.bytes()));
    const std::uint16_t checksum = globalChecksum(rom.bytes());
    // Unlike the question addresses, this is stored high byte first: 0x1234 becomes 12 34.
    writeByte(rom, globalChecksumOffset, std::uint8_t(checksum >> 8));
    writeByte(rom, globalChecksumOffset + 1, std::uint8_t(checksum));
}

std::string hexByte(std::uint8_t byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // The braces build a string of two characters, high digit first: 0xC9 gives 12 and 9, so "C9".
    return {digits[byte >> 4], digits[byte & 0xF]};
}

} // namespace

// The checksum stage has to run last, since a later write by another stage would make its sums
// stale. An unknown stage number does nothing.
void performJohtoStage(int stage, WorkingCopy &rom, const JohtoLayout &layout)
{
    switch (stage) {
    case johtoQuestionsStage:
        return rewriteQuestions(rom, layout);
    case johtoRivalStage:
        return evolveRival(rom, layout);
    case johtoOpeningStage:
        return showInOpening(rom, layout);
    case johtoChecksumStage:
        return updateChecksums(rom, layout);
    default:
        return;
    }
}

// Gives the reason for a refusal as text to show, or nothing when the species is accepted.
std::optional<std::string> refusedJohtoStarter(const JohtoLayout &layout, std::uint8_t species)
{
    if (species > lastSpecies)
        return hexByte(species) + (species == eggSpecies ? " (the egg)" : "") + " is no Pok\u00e9mon of Gold, Silver or Crystal";
    if (species == unownSpecies && layout.family == JohtoFamily::Crystal)
        return "Crystal cannot show Unown (C9) at the ball: no Unown form has been chosen there, and the game freezes";
    return std::nullopt;
}

std::vector<std::uint8_t> johtoStarterChoices(const JohtoLayout &layout)
{
    std::vector<std::uint8_t> choices;
    // The choices come in ascending order, and the int counter cannot wrap round as a byte would
    // after 255.
    for (int species = 1; species <= lastSpecies; ++species) {
        if (!refusedJohtoStarter(layout, std::uint8_t(species)))
            choices.push_back(std::uint8_t(species));
    }
    return choices;
}
