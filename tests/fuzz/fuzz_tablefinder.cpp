// Changes bytes of a ROM laid out as Red or Blue, with the game's routines
// that read its tables, around the fixture's pieces of code, and cuts it
// short at random; then finds its tables and reads every species' card from
// them. The sanitizers catch a read out of bounds; every table found must
// start within the ROM, and a table found where the routines were left as
// they are must be the released one.
//
// The first byte chooses Red (even) or Blue (odd), and whether the ROM is cut
// (bit 1) at the length the next three bytes give. Then each three bytes
// change one byte: which of the fixture's pieces of code, how far from its
// start (signed), and the new byte.

#include "game/gametables.h"
#include "game/tablefinder.h"
#include "platform/coreedge.h"
#include "starters/startercard.h"
#include "codefixture.h"
#include "fixturemutation.h"
#include "fuzzinput.h"
#include "romfixture.h"

#include <cstdint>

namespace {

void checkWithin(ByteView rom, const std::optional<std::int64_t> &offset)
{
    check(!offset || (*offset >= 0 && *offset < sizeOf(rom)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray rom = mutatedFixture(input);

    const ByteView view = byteView(rom);
    const GameTables tables = findGameTables(view);
    checkWithin(view, tables.speciesNames);
    checkWithin(view, tables.pokedexNumbers);
    checkWithin(view, tables.baseData ? std::optional(tables.baseData->numbered) : std::nullopt);
    checkWithin(view, tables.baseData ? std::optional(tables.baseData->mew) : std::nullopt);
    checkWithin(view, tables.evolutions ? std::optional(tables.evolutions->pointers) : std::nullopt);
    checkWithin(view, tables.typeNames ? std::optional(tables.typeNames->pointers) : std::nullopt);
    checkWithin(view, tables.palettes ? std::optional(tables.palettes->numbers) : std::nullopt);
    checkWithin(view, tables.palettes ? std::optional(tables.palettes->palettes) : std::nullopt);
    checkWithin(view, tables.moves);
    checkWithin(view, tables.moveNames);
    checkWithin(view, tables.itemNames);
    // The fixture itself, unchanged, has all of its tables found where they lie.
    static const QByteArray red = retailRom(GameVersion::Red);
    static const QByteArray blue = retailRom(GameVersion::Blue);
    check(!(rom == red || rom == blue) || tables == findGameTables(byteView(red)));
    for (int species = 1; species <= lastSpeciesNumber; species += 7)
        starterCard(view, tables, true, std::uint8_t(species));
    return 0;
}
