#include "game/tablefinder.h"

#include "game/codeshape.h"
#include "game/gametables.h"
#include "game/predefs.h"
#include "game/rombyte.h"

namespace {

// GetMonName switches to the names' bank (B) and counts 10 bytes a species
// from the names (N).
constexpr CodeShape monName{"E5 F0 .. F5 3E #B E0 .. EA .. .. FA .. .. 3D 21 @N 0E 0A 06 00 CD"};

// GetMonHeader switches to the base data's bank (B) and keeps the species
// being asked for...
constexpr CodeShape monHeader{"F0 .. F5 3E #B E0 .. EA .. .. C5 D5 E5 FA .. .. F5 FA .. .. EA .. .."};
// ...passes the fossils and the ghost, which have no base data, by their
// pictures, and, after Mew's case where the game has one, calls the predef
// (I, through the dispatcher P) that turns the species into its Pokédex
// number and counts 28 bytes a number from the base data (D), from number 1
// (or first passes number 0 by, as some games built from the source do).
constexpr CodeShape monHeaderRecord{"3E #I CD @P FA .. .. 3D 01 1C 00 21 @D CD"};
constexpr CodeShape monHeaderCheckedRecord{"3E #I CD @P FA .. .. D6 01 38 .. 01 1C 00 21 @D CD"};
// Mew's case: for the species 0x15 it goes to M...
constexpr CodeShape mewCase{"FE 15 28 >M"};
// ...which copies Mew's base data (W) from its bank (K).
constexpr CodeShape mewRecord{"21 @W 11 .. .. 01 1C 00 3E #K CD"};
// How far after its start the record's reading may start.
constexpr std::int64_t monHeaderReach = 0x40;

// IndexToPokedex reads a byte a species from the Pokédex numbers (D), in
// its own bank.
constexpr CodeShape indexToPokedex{"C5 E5 FA .. .. 3D 21 @D 06 00 4F 09 7E EA .. .. E1 C1 C9"};

// UncompressMonSprite reads the picture's address from the base data, then
// takes the species number into b...
constexpr CodeShape monSprite{"01 .. .. 09 2A EA .. .. 7E EA .. .. FA .. .. 47"};
// ...and for each rule compares it (V), with the rule's bank (K) in a, and
// goes to the decompressor when it is that number or below it; between the
// rules it takes the number again ("ld a, b"). The last bank (K) follows the
// rules.
constexpr CodeShape pictureEqualRule{"FE #V 3E #K 28 .."};
constexpr CodeShape pictureBelowRule{"FE #V 3E #K 38 .."};
constexpr CodeShape pictureLastBank{"3E #K C3"};
constexpr std::uint8_t loadBFromA = 0x78;
constexpr std::size_t mostPictureRules = 16;

// GetMoveName and GetItemName name their list (L) and its bank (B) and call
// GetName (G).
constexpr CodeShape moveNameCall{"E5 3E #L EA .. .. FA .. .. EA .. .. 3E #B EA .. .. CD @G"};
constexpr CodeShape itemNameCall{"E5 C5 FA .. .. FE C4 30 .. EA .. .. 3E #L EA .. .. 3E #B EA .. .. CD @G"};
// GetName, after passing the machines (which games built from the source
// do in their own ways), keeps the registers and goes to O for any list
// but the species'...
constexpr CodeShape nameStart{"F0 .. F5 E5 C5 D5 FA .. .. 3D 20 >O"};
constexpr std::int64_t machinesReach = 0x30; // how far from GetName's start
// ...where it switches to the list's bank and reads the list's address, two
// bytes a list from the first, from its pointers (T) in the home bank.
constexpr CodeShape namePointers{"FA .. .. E0 .. EA .. .. FA .. .. 3D 87 16 00 5F 30 01 14 21 @T 19 2A"};

// WriteMonMoves keeps the registers and reads the species' evolutions and
// learnset from the pointers (E), two bytes a species, in its own bank...
constexpr CodeShape monMoves{"CD .. .. E5 D5 C5 21 @E 06 00 FA .. .. 3D 87 CB 10 4F 09 2A 66 6F 2A A7 20 FC"};
// ...and further on, for a move learnt at the day care, the move's record
// (M), 6 bytes a move, from its bank (B), for its PP.
constexpr CodeShape movePP{"3D 21 @M 01 06 00 CD .. .. 11 .. .. 3E #B CD"};
constexpr std::int64_t monMovesReach = 0x100; // how far from WriteMonMoves' start

// PrintMoveType reads the address of a type's name from the pointers (T),
// two bytes a type, in its own bank.
constexpr CodeShape moveType{"CD .. .. E5 FA .. .. 87 21 @T 5F 16 00 19 2A 5F 56 E1 C3"};

// LoadSGB sends the Super Game Boy its border's tiles and palettes and the
// palettes (S), all from its own bank, with the same routine (C).
constexpr CodeShape loadSgb{"AF EA @O CD .. .. D0 3E 01 EA @O FA .. .. A7 28 01 C9 F3 CD .. .. FB"};
constexpr CodeShape sgbTransfers{"3E 01 EA @W 11 .. .. 21 .. .. CD @C AF EA @W 11 .. .. 21 .. .. CD @C "
                                 "AF EA @W 11 .. .. 21 @S CD @C"};
// DeterminePaletteIDOutOfBattle, in the same bank, turns a species into its
// Pokédex number with the predef (I, through P) and reads a byte a number
// from the palettes' numbers (N).
constexpr CodeShape paletteNumber{"EA .. .. A7 28 .. C5 3E #I CD @P C1 FA .. .. 5F 16 00 21 @N 19 7E C9"};

// The most predefs the game's table is read for.
constexpr int mostPredefs = 0x100;

// The offset of a table that code running in bank reads at address, when
// that lies in the bank itself.
std::optional<std::int64_t> inBank(ByteView rom, int bank, std::uint16_t address)
{
    if (address < bankSize)
        return std::nullopt;
    return offsetSeenFrom(rom, bank, address);
}

std::optional<ShapeMatch> onlyIn(ByteView rom, int bank, const CodeShape &shape)
{
    return onlyMatch(matchesIn(rom, bankStart(bank), bankEnd(bank), shape));
}

// A routine the predef table names, where it lies.
struct Routine
{
    int bank;
    std::int64_t offset;
};

std::optional<Routine> predefAt(ByteView rom, std::int64_t entry)
{
    const std::optional<PredefRoutine> named = predefRoutine(rom, entry);
    const std::optional<std::int64_t> offset = named ? offsetSeenFrom(rom, named->bank, named->address) : std::nullopt;
    if (!offset)
        return std::nullopt;
    return Routine{named->bank, *offset};
}

// The one routine of the predef table from entry first on that has the
// shape.
std::optional<Routine> predefWithShape(ByteView rom, std::int64_t first, const CodeShape &shape)
{
    std::optional<Routine> found;
    for (int number = 0; number < mostPredefs; ++number) {
        const std::optional<Routine> routine = predefAt(rom, first + predefEntryLength * number);
        if (!routine || !matchAt(rom, routine->offset, shape) || (found && found->offset == routine->offset))
            continue;
        if (found)
            return std::nullopt;
        found = routine;
    }
    return found;
}

struct MonHeader
{
    std::optional<std::int64_t> pokedexNumbers;
    std::optional<BaseDataTables> baseData;
    std::optional<std::uint8_t> indexToPokedex; // the predef's number
    std::optional<std::uint16_t> dispatcher;
};

MonHeader monHeaderTables(ByteView rom)
{
    MonHeader found;
    const std::optional<ShapeMatch> start = onlyIn(rom, 0, monHeader);
    if (!start)
        return found;
    const std::int64_t after = start->offset + std::int64_t(monHeader.length());
    std::optional<ShapeMatch> record = onlyMatch(matchesIn(rom, after, after + monHeaderReach, monHeaderRecord));
    if (!record)
        record = onlyMatch(matchesIn(rom, after, after + monHeaderReach, monHeaderCheckedRecord));
    if (!record)
        return found;
    found.indexToPokedex = record->byte('I');
    found.dispatcher = record->word('P');

    const std::optional<std::int64_t> entry = predefEntry(rom, record->word('P'), record->byte('I'));
    const std::optional<Routine> routine = entry ? predefAt(rom, *entry) : std::nullopt;
    const std::optional<ShapeMatch> dex = routine ? matchAt(rom, routine->offset, indexToPokedex) : std::nullopt;
    if (dex)
        found.pokedexNumbers = inBank(rom, routine->bank, dex->word('D'));

    const std::optional<std::int64_t> numbered = inBank(rom, start->byte('B'), record->word('D'));
    if (!numbered)
        return found;
    const std::int64_t mewCaseAt = record->offset - std::int64_t(mewCase.length());
    const std::optional<ShapeMatch> mew = mewCaseAt >= after ? matchAt(rom, mewCaseAt, mewCase) : std::nullopt;
    if (!mew) {
        found.baseData = BaseDataTables{*numbered, *numbered + lastPokedexNumberInBaseData * baseDataLength};
        return found;
    }
    const std::optional<ShapeMatch> mewCopy = matchAt(rom, (*mew)['M'], mewRecord);
    const std::optional<std::int64_t> mewData
        = mewCopy ? inBank(rom, mewCopy->byte('K'), mewCopy->word('W')) : std::nullopt;
    if (mewData)
        found.baseData = BaseDataTables{*numbered, *mewData};
    return found;
}

std::optional<PictureBanks> pictureBankRules(ByteView rom)
{
    const std::optional<ShapeMatch> start = onlyIn(rom, 0, monSprite);
    if (!start)
        return std::nullopt;
    PictureBanks banks;
    std::int64_t at = start->offset + std::int64_t(monSprite.length());
    while (banks.rules.size() < mostPictureRules) {
        const std::optional<ShapeMatch> equal = matchAt(rom, at, pictureEqualRule);
        const std::optional<ShapeMatch> below = equal ? std::nullopt : matchAt(rom, at, pictureBelowRule);
        const std::optional<ShapeMatch> rule = equal ? equal : below;
        if (!rule)
            break;
        banks.rules.push_back({equal ? PictureBankRule::Test::Equal : PictureBankRule::Test::Below, rule->byte('V'),
                               rule->byte('K')});
        at += std::int64_t(pictureEqualRule.length());
        if (byteAt(rom, at) != loadBFromA)
            break;
        ++at;
    }
    const std::optional<ShapeMatch> last = matchAt(rom, at, pictureLastBank);
    if (banks.rules.empty() || !last)
        return std::nullopt;
    banks.otherwise = last->byte('K');
    return banks;
}

// The list a call of GetName names (L, counted from 1), in the bank it
// names (B): GetName's pointers give its address.
std::optional<std::int64_t> nameList(ByteView rom, const ShapeMatch &call)
{
    const std::optional<std::int64_t> name = offsetSeenFrom(rom, 0, call.word('G'));
    const std::optional<ShapeMatch> start
        = name ? onlyMatch(matchesIn(rom, *name, *name + machinesReach, nameStart)) : std::nullopt;
    const std::optional<ShapeMatch> pointers = start ? matchAt(rom, (*start)['O'], namePointers) : std::nullopt;
    if (!pointers || call.byte('L') == 0)
        return std::nullopt;
    const std::optional<std::int64_t> table = offsetSeenFrom(rom, 0, pointers->word('T'));
    const std::optional<std::uint16_t> list = table ? wordAt(rom, *table + 2 * (call.byte('L') - 1)) : std::nullopt;
    return list ? inBank(rom, call.byte('B'), *list) : std::nullopt;
}

std::optional<std::int64_t> namesOf(ByteView rom, const CodeShape &call)
{
    const std::optional<ShapeMatch> found = onlyIn(rom, 0, call);
    return found ? nameList(rom, *found) : std::nullopt;
}

void readMonMoves(ByteView rom, const Routine &routine, GameTables &tables)
{
    const std::optional<ShapeMatch> start = matchAt(rom, routine.offset, monMoves);
    if (!start)
        return;
    if (const std::optional<std::int64_t> pointers = inBank(rom, routine.bank, start->word('E')))
        tables.evolutions = PointerTable{*pointers, routine.bank};
    const std::optional<ShapeMatch> pp
        = onlyMatch(matchesIn(rom, routine.offset, routine.offset + monMovesReach, movePP));
    if (pp)
        tables.moves = inBank(rom, pp->byte('B'), pp->word('M'));
}

std::optional<PaletteTables> paletteTables(ByteView rom, const Routine &sgb, const MonHeader &header)
{
    const std::int64_t transfers = sgb.offset + std::int64_t(loadSgb.length());
    const std::optional<ShapeMatch> sent = matchAt(rom, transfers, sgbTransfers);
    const std::optional<ShapeMatch> numbers = onlyIn(rom, sgb.bank, paletteNumber);
    if (!sent || !numbers || numbers->byte('I') != header.indexToPokedex || numbers->word('P') != header.dispatcher)
        return std::nullopt;
    const std::optional<std::int64_t> numbersAt = inBank(rom, sgb.bank, numbers->word('N'));
    const std::optional<std::int64_t> palettesAt = inBank(rom, sgb.bank, sent->word('S'));
    if (!numbersAt || !palettesAt)
        return std::nullopt;
    return PaletteTables{*numbersAt, *palettesAt};
}

} // namespace

GameTables findGameTables(ByteView rom)
{
    GameTables tables;
    if (const std::optional<ShapeMatch> names = onlyIn(rom, 0, monName))
        tables.speciesNames = inBank(rom, names->byte('B'), names->word('N'));
    const MonHeader header = monHeaderTables(rom);
    tables.pokedexNumbers = header.pokedexNumbers;
    tables.baseData = header.baseData;
    tables.pictureBanks = pictureBankRules(rom);
    tables.moveNames = namesOf(rom, moveNameCall);
    tables.itemNames = namesOf(rom, itemNameCall);

    const std::optional<std::int64_t> predefs
        = header.dispatcher ? predefEntry(rom, *header.dispatcher, 0) : std::nullopt;
    if (!predefs)
        return tables;
    if (const std::optional<Routine> moves = predefWithShape(rom, *predefs, monMoves))
        readMonMoves(rom, *moves, tables);
    if (const std::optional<Routine> types = predefWithShape(rom, *predefs, moveType)) {
        const std::optional<ShapeMatch> read = matchAt(rom, types->offset, moveType);
        if (const std::optional<std::int64_t> pointers = inBank(rom, types->bank, read->word('T')))
            tables.typeNames = PointerTable{*pointers, types->bank};
    }
    if (const std::optional<Routine> sgb = predefWithShape(rom, *predefs, loadSgb))
        tables.palettes = paletteTables(rom, *sgb, header);
    return tables;
}
