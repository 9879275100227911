// Changes bytes of a ROM laid out as Red or Blue, with the game's code that
// leads to its starters, around the places the finder reads, and cuts it
// short at random; then reads it and changes it as the program does. The
// sanitizers catch a read or write out of bounds; every place found must lie
// within the ROM, a ROM whose starters were found where it keeps them must
// take the five stages without an error, and the change must keep the ROM's
// size.
//
// The first byte chooses Red (even) or Blue (odd), and whether the ROM is cut
// (bit 1) at the length the next three bytes give. Then each three bytes
// change one byte: which of the fixture's pieces of code, how far from its
// start (signed), and the new byte.

#include "bytes/error.h"
#include "bytes/workingcopy.h"
#include "platform/coreedge.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "starters/starterfinder.h"
#include "codefixture.h"
#include "fixturemutation.h"
#include "fuzzinput.h"
#include "romfixture.h"

#include <algorithm>
#include <cstdint>

namespace {

bool within(ByteView rom, std::int64_t offset, std::int64_t length = 1)
{
    return offset >= 0 && offset + length <= sizeOf(rom);
}

void checkWithin(ByteView rom, const StarterLayout &layout)
{
    for (const StarterPlace &place : layout.places)
        check(within(rom, place.offset));
    if (layout.questions) {
        check(within(rom, layout.questions->block, layout.questions->blockEnd - layout.questions->block));
        for (const std::int64_t command : layout.questions->commands)
            check(within(rom, command, 4));
    }
    if (layout.dex)
        check(within(rom, layout.dex->predefEntry, 3) && within(rom, layout.dex->routine, 15)
              && within(rom, layout.dex->space, starterDexSpaceSize));
    for (const EvolvedStarterEntry &entry : layout.evolvedStarters)
        check(within(rom, entry.offset, 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray rom = mutatedFixture(input);

    const ByteView view = byteView(rom);
    const std::optional<FoundStarters> found = findStarters(view);
    if (found)
        checkWithin(view, found->layout);
    const RomProfile profile = profileOf(view);
    WorkingCopy copy(Bytes(view.begin(), view.end()));
    try {
        performStages(copy, profile, FieldTexts{"54", "0", "15"});
    } catch (const Error &) {
        // Only the released games' places can lie past the end of a ROM.
        check(!profile.layoutFound);
    }
    check(sizeOf(copy.bytes()) == rom.size());
    // With every field at 0, whatever the ROM, nothing changes.
    WorkingCopy kept(Bytes(view.begin(), view.end()));
    try {
        performStages(kept, profile, FieldTexts{"0", "0", "0"});
    } catch (const Error &) {
    }
    check(std::equal(kept.bytes().begin(), kept.bytes().end(), view.begin(), view.end()));
    return 0;
}
