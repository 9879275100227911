/*
 * Finds card tables by matching the code that reads them and turning the banks and addresses
 * inside that code into ROM offsets. Pictures with palettes form one set, and the name lists with
 * the moves' table the other; the two searches share no state. Each set is given complete or not
 * at all, so a caller never gets a partly filled one.
 */
#include "johto/johtocardtables.h"

#include "game/codeshape.h"
#include "game/rombyte.h"
#include "johto/johtoshapes.h"
#include "johto/johtotables.h"

using namespace johto;

namespace {

// Past the end of any ROM: a search to the ROM's end.
constexpr std::int64_t wholeRom = std::int64_t(1) << 40;

std::optional<ShapeMatch> onlyIn(ByteView rom, std::int64_t from, std::int64_t to, const CodeShape &shape)
{
    return onlyMatch(matchesIn(rom, from, to, shape));
}

// A table that code in a switchable bank reads with another bank switched
// in, at an address of the switchable banks.
std::optional<std::int64_t> inBank(ByteView rom, int bank, std::uint16_t address)
{
    // Addresses below bankSize show the home bank whichever bank is switched in, so such an
    // address, or bank 0, cannot name a table in a switchable bank.
    if (bank == 0 || address < bankSize)
        return std::nullopt;
    return offsetSeenFrom(rom, bank, address);
}

// A list of names of GetName's table: its bank and address.
std::optional<std::int64_t> namesList(ByteView rom, std::int64_t table, int list)
{
    // An entry is a bank byte followed by a little-endian address, hence the address at one byte
    // past the entry's start.
    const std::optional<std::uint8_t> bank = byteAt(rom, table + namesListSize * list);
    const std::optional<std::uint16_t> address = wordAt(rom, table + namesListSize * list + 1);
    if (!bank || !address)
        return std::nullopt;
    return inBank(rom, *bank, *address);
}

} // namespace

std::optional<JohtoPictureTables> findJohtoPictureTables(ByteView rom)
{
    std::optional<ShapeMatch> pointer;
    // The shapes are alternatives tried in order, and the first with a single match in the
    // switchable banks wins.
    for (const CodeShape &shape : frontPicturePointer) {
        pointer = onlyIn(rom, bankSize, wholeRom, shape);
        if (pointer)
            break;
    }
    const std::optional<ShapeMatch> palettes = onlyIn(rom, bankSize, wholeRom, monPaletteTable);
    if (!pointer || !palettes)
        return std::nullopt;
    const int codeBank = bankOf(pointer->offset);
    // Both picture tables lie at the same address T, and only the bank, P or U, tells them apart.
    const std::optional<std::int64_t> pictures = inBank(rom, pointer->byte('P'), pointer->word('T'));
    const std::optional<std::int64_t> unown = inBank(rom, pointer->byte('U'), pointer->word('T'));
    const std::optional<std::int64_t> fix = offsetSeenFrom(rom, codeBank, pointer->word('F'));
    // The palette code names no bank of its own here, so its table is taken to lie in the bank
    // that code runs from.
    const std::optional<std::int64_t> paletteTable = inBank(rom, bankOf(palettes->offset), palettes->word('P'));
    if (!pictures || !unown || !fix || !paletteTable)
        return std::nullopt;
    // The routine must have one of the two shapes exactly at its start. The second is tried only
    // when the first fails, so byIndex alone tells later which kind was found.
    const std::optional<ShapeMatch> byIndex = matchAt(rom, *fix, pictureBankByIndex);
    const std::optional<ShapeMatch> byPairs = byIndex ? std::nullopt : matchAt(rom, *fix, pictureBankByPairs);
    const std::optional<ShapeMatch> &bankFix = byIndex ? byIndex : byPairs;
    if (!bankFix)
        return std::nullopt;
    const std::optional<std::int64_t> banks = offsetSeenFrom(rom, bankOf(*fix), bankFix->word('B'));
    if (!banks)
        return std::nullopt;
    // S exists only in the shape by index; with pairs it is given as 0, and the flag before it
    // tells the two cases apart.
    return JohtoPictureTables{*pictures, *unown, byIndex.has_value(), byIndex ? byIndex->byte('S') : std::uint8_t(0),
                              *banks, *paletteTable};
}

std::optional<JohtoWordTables> findJohtoWordTables(ByteView rom)
{
    const std::optional<ShapeMatch> names = onlyIn(rom, 0, bankSize, namesPointers);
    const std::optional<ShapeMatch> power = onlyIn(rom, bankSize, wholeRom, movePower);
    // namesList uses N directly as a ROM offset, which is right only in the home bank, where
    // address and offset are equal.
    if (!names || !power || names->word('N') >= bankSize)
        return std::nullopt;
    const std::optional<std::int64_t> moveNames = namesList(rom, names->word('N'), moveNamesList);
    const std::optional<std::int64_t> itemNames = namesList(rom, names->word('N'), itemNamesList);
    // The code points at the power field of the first move, so the field's place in the record is
    // taken off to reach the table's start: were it 2 bytes in, 0x4102 would give 0x4100.
    const std::optional<std::int64_t> powers = inBank(rom, power->byte('K'), std::uint16_t(power->word('M') - movePowerField));
    if (!moveNames || !itemNames || !powers)
        return std::nullopt;
    return JohtoWordTables{*moveNames, *itemNames, *powers};
}
