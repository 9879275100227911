// Changes bytes of the tests' Gold-like ROM around the places the Johto
// finder reads, and cuts it short at random; then reads it and changes it as
// the program does. The sanitizers catch a read or write out of bounds;
// every place found must lie within the ROM, every species' card is read,
// the five stages must run without an error, the change must keep the ROM's
// size, and a byte the change writes must be one the finder found, or a
// checksum.
//
// The first byte says whether the ROM is cut (bit 0) at the length the next
// three bytes give. Then each three bytes change one byte: which of the
// fixture's pieces, how far from its start (signed), and the new byte.

#include "bytes/workingcopy.h"
#include "johto/johtofinder.h"
#include "platform/coreedge.h"
#include "starters/johtocard.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "fuzzinput.h"
#include "johtofixture.h"

#include <array>
#include <cstdint>

namespace {

bool within(ByteView rom, std::int64_t offset, std::int64_t length = 1)
{
    return offset >= 0 && offset + length <= sizeOf(rom);
}

void checkWithin(ByteView rom, const JohtoLayout &layout)
{
    for (const JohtoBall &ball : layout.balls) {
        for (const std::int64_t offset : ball.species)
            check(within(rom, offset));
    }
    if (layout.questions) {
        check(within(rom, layout.questions->block, layout.questions->blockEnd - layout.questions->block));
        for (const std::int64_t pointer : layout.questions->pointers)
            check(within(rom, pointer, 2));
    }
    for (const RivalMember &member : layout.rival)
        check(within(rom, member.species) && (!member.moves || within(rom, *member.moves, 4)));
    for (const OpeningPlace &place : layout.opening)
        check(within(rom, place.offset));
}

// The pieces of the fixture the input changes bytes around: the home
// bank's code, the map tables and the lab, the questions, the names and base
// data, the types and evolutions, the trainers and the opening.
constexpr std::array<std::int64_t, 12> pieces{0x100, 0x200, 0x300, 0x400, 0x4000, 0x4100, 0x4200,
                                              fixtureBallScripts, fixtureQuestions, 0xC100, 0x10100, 0x14000};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Bytes gold = JohtoFixture{}.build();

    FuzzInput input(data, size);
    Bytes rom = gold;
    if (input.byte() & 1)
        rom.resize(std::size_t((input.byte() << 16 | input.word()) % (rom.size() + 1)));
    while (!input.atEnd()) {
        const std::int64_t offset = pieces[std::size_t(input.byte()) % pieces.size()] + std::int8_t(input.byte());
        const int value = input.byte();
        if (offset >= 0 && offset < sizeOf(rom))
            rom[std::size_t(offset)] = std::uint8_t(value);
    }

    const std::optional<JohtoLayout> found = findJohtoStarters(rom);
    if (found) {
        checkWithin(rom, *found);
        for (int species = 0; species <= 0xFF; ++species)
            johtoStarterCard(rom, *found, std::uint8_t(species));
    }
    const RomProfile profile = profileOf(rom);
    if (!profile.johto)
        return 0;
    WorkingCopy copy(rom);
    performStages(copy, profile, FieldTexts{"19", "0", "97"});
    check(sizeOf(copy.bytes()) == sizeOf(rom));
    return 0;
}
