/*
 * Checks that findGameTables() finds a Game Boy ROM's tables by reading the routines that use
 * them. A typical row overwrites a few bytes of a routine in the fixture's ROM through withBytes()
 * and pairs it with the released tables, changed to match by releasedWith(); found() then compares
 * the two field by field. The rows also show which tables hang on one routine: a broken
 * GetMonHeader takes the predefs' tables with it, a broken UncompressMonSprite a single field. Two
 * more tests run the same search on real ROMs, where a directory holds them, and time it.
 */
#include "game/gametables.h"
#include "game/tablefinder.h"
#include "platform/coreedge.h"
#include "releasedtables.h"
#include "romfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// Lets a GameTables travel in a QVariant, which addColumn() and QFETCH need for a column of this
// type.
Q_DECLARE_METATYPE(GameTables)

namespace {

// rom with the bytes of hex at offset.
QByteArray withBytes(QByteArray rom, qint64 offset, const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    // As many bytes go out as come in, so the ROM keeps its size and later offsets still hold.
    // Addresses in hex are low byte first, as the Game Boy stores them: "0050" is 0x5000.
    rom.replace(offset, bytes.size(), bytes);
    return rom;
}

// The fixture's routines that read the tables, where retailRom() lays them.
constexpr qint64 monHeader = 0x1537;
// An offset into a routine, so that a row can change one operand and leave the instructions around
// it: 0x1537 + 4 = 0x153B holds the bank GetMonHeader switches to.
constexpr qint64 monHeaderBank = monHeader + 4;
constexpr qint64 mewCase = monHeader + 0x30;
constexpr qint64 baseDataAddress = monHeader + 0x41;
constexpr qint64 mewRecord = 0x1592;
constexpr qint64 monSprite = 0x1627;
constexpr qint64 monName = 0x2F9E;
constexpr qint64 itemNameCall = 0x2FCF;
constexpr qint64 moveNameCall = 0x3058;
constexpr qint64 namePointers = 0x375D;
constexpr qint64 getName = 0x376B;
// Past the home bank an offset tells the bank too: 0x41010 is bank 0x10, address 0x5010.
constexpr qint64 indexToPokedex = 0x41010;
constexpr qint64 monMovesEntry = 0x4FF33;
constexpr qint64 monMoves = 0x3AFB8;
constexpr qint64 movePP = 0x3B030;
constexpr qint64 moveType = 0x27D98;
constexpr qint64 loadSgb = 0x7202B;
constexpr qint64 paletteNumber = 0x71F9D;

// The released tables with one changed.
template <typename Change>
GameTables releasedWith(Change change)
{
    // A fresh copy for each call, so one row's change does not reach another. Some changes write
    // through baseData, pictureBanks or typeNames, which the released tables must therefore have
    // set.
    GameTables tables = releasedGameTables();
    change(tables);
    return tables;
}

// What the whole of a table's routine, or one of the routines on the way,
// gives: none of what it leads to.
GameTables withoutPredefs(GameTables tables)
{
    // pokedexNumbers stays as it is: the rows that use this reset it themselves.
    tables.evolutions.reset();
    tables.typeNames.reset();
    tables.palettes.reset();
    tables.moves.reset();
    return tables;
}

// The ROM at QUENVALE_GAME_DIR/name, when that is set and the file is there.
QByteArray gameRom(const char *name)
{
    const QString dir = qEnvironmentVariable("QUENVALE_GAME_DIR");
    QFile file(dir + QLatin1Char('/') + QLatin1String(name));
    // No variable, no such file and an unreadable file all give an empty array. dir is tested
    // first, so an unset variable does not open /name at the root.
    return !dir.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTableFinder : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests; one ending in _data fills the rows of the slot
    // named without it.
    void found_data();
    void found();
    void releasedGames_data();
    void releasedGames();
    void fast();
};

void TestTableFinder::found_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<GameTables>("tables");

    const QByteArray red = retailRom(GameVersion::Red);
    const GameTables released = releasedGameTables();
    QTest::newRow("the fixture's Red") << red << released;
    QTest::newRow("the fixture's Blue") << retailRom(GameVersion::Blue) << released;

    // Tables the routines read elsewhere: in another bank, at another
    // address, or with other limits.
    QTest::newRow("the names in another bank and place")
        << withBytes(withBytes(red, monName + 5, "08"), monName + 16, "0050")
        << releasedWith([](GameTables &t) { t.speciesNames = romOffset(0x08, 0x5000); });
    // The operand is an address alone and the bank is the routine's own: 0x6000 in bank 0x10 is
    // offset 0x42000.
    QTest::newRow("the Pokédex numbers elsewhere in IndexToPokedex's bank")
        << withBytes(red, indexToPokedex + 7, "0060")
        << releasedWith([](GameTables &t) { t.pokedexNumbers = romOffset(0x10, 0x6000); });
    QTest::newRow("the base data in another bank and place")
        << withBytes(withBytes(red, monHeaderBank, "0F"), baseDataAddress, "0040")
        << releasedWith([](GameTables &t) { t.baseData->numbered = romOffset(0x0F, 0x4000); });
    QTest::newRow("Mew's base data in another bank and place")
        << withBytes(withBytes(red, mewRecord + 1, "0070"), mewRecord + 10, "02")
        << releasedWith([](GameTables &t) { t.baseData->mew = romOffset(0x02, 0x7000); });
    // Zeros are nop, so the test for Mew is gone and Mew is read like any other number: record
    // 151, which starts after 150 whole records.
    QTest::newRow("no case for Mew: Mew's base data after No. 150's")
        << withBytes(red, mewCase, "00000000")
        << releasedWith([](GameTables &t) { t.baseData->mew = baseDataOffset + 150 * baseDataLength; });
    // D6 01 (sub 1) sets the carry for number 0, and 38 27 then jumps. This code is longer, which
    // moves the base data's address three bytes on, from monHeader + 0x41 to + 0x44; the finder
    // has to follow it there.
    QTest::newRow("GetMonHeader passing Pokédex number 0 by")
        << withBytes(red, mewCase + 4, "3E3ACD6D3EFA1ED1D6013827011C0021DE43CD") << released;
    // FE 04 and 20 05 jump over the five bytes of the machines' check (FE C4 D2 F3 2F) unless the
    // list's number at D0B6 is 4, the items.
    QTest::newRow("GetName passing the machines for items alone")
        << withBytes(red, getName, "FAB5D0EA1ED1C547FAB6D0FE0478C12005FEC4D2F32FF0B8F5E5C5D5FAB6D03D2000")
        << released;
    // Byte 0x2D is the number a rule compares with, byte 0x3A the bank taken when no rule applies.
    QTest::newRow("the pictures' banks by other limits")
        << withBytes(withBytes(red, monSprite + 0x2D, "80"), monSprite + 0x3A, "0E")
        << releasedWith([](GameTables &t) {
               t.pictureBanks->rules[4].number = 0x80;
               t.pictureBanks->otherwise = 0x0E;
           });
    // 38 is jr c, taken below the number compared with, so the rule covers a range rather than one
    // species.
    QTest::newRow("the fossil Kabutops' rule a limit")
        << withBytes(red, monSprite + 0x1B, "38")
        << releasedWith([](GameTables &t) { t.pictureBanks->rules[1].test = PictureBankRule::Test::Below; });
    // The routine is copied one bank on, to the same address. The 0x100 bytes take in movePP, 0x78
    // after monMoves, so the moves are still found. The evolutions' pointers are read in the
    // routine's own bank and so move by bankSize.
    QByteArray movedMonMoves = withBytes(red, monMovesEntry, "0F");
    movedMonMoves.replace(monMoves + bankSize, 0x100, red.mid(monMoves, 0x100));
    QTest::newRow("WriteMonMoves in another bank: the evolutions there")
        << movedMonMoves << releasedWith([](GameTables &t) {
               t.evolutions = PointerTable{evolutionPointersOffset + bankSize, 0x0F};
           });
    QTest::newRow("the moves in another bank and place")
        << withBytes(withBytes(red, movePP + 2, "0050"), movePP + 14, "0F")
        << releasedWith([](GameTables &t) { t.moves = romOffset(0x0F, 0x5000); });
    QTest::newRow("the types' names elsewhere in PrintMoveType's bank")
        << withBytes(red, moveType + 9, "007E")
        << releasedWith([](GameTables &t) { t.typeNames->pointers = romOffset(0x09, 0x7E00); });
    QTest::newRow("the palettes' numbers and the palettes elsewhere")
        << withBytes(withBytes(red, paletteNumber + 20, "0066"), loadSgb + 60, "0067")
        << releasedWith([](GameTables &t) { t.palettes = PaletteTables{romOffset(0x1C, 0x6600), romOffset(0x1C, 0x6700)}; });
    QTest::newRow("the move names in another bank and place")
        << withBytes(withBytes(red, moveNameCall + 13, "2D"), namePointers + 2, "0050")
        << releasedWith([](GameTables &t) { t.moveNames = romOffset(0x2D, 0x5000); });
    // In bank 1 the address 0x4800 is also the offset. List n's pointer lies at 2 * (n - 1):
    // moves, list 2, at + 2 and items, list 4, at + 6.
    QTest::newRow("the item names elsewhere")
        << withBytes(red, namePointers + 6, "0048") << releasedWith([](GameTables &t) { t.itemNames = 0x4800; });

    // Routines of another shape, and tables where the game cannot see them:
    // what they lead to is not found, the rest is.
    QTest::newRow("no GetMonName") << withBytes(red, monName, "00")
                                   << releasedWith([](GameTables &t) { t.speciesNames.reset(); });
    // 0x2000 is below 0x4000, where switching banks changes nothing, so it cannot be an address in
    // the names' bank.
    QTest::newRow("the names at a home bank address") << withBytes(red, monName + 16, "0020")
                                                      << releasedWith([](GameTables &t) { t.speciesNames.reset(); });
    QTest::newRow("no IndexToPokedex") << withBytes(red, indexToPokedex, "00")
                                       << releasedWith([](GameTables &t) { t.pokedexNumbers.reset(); });
    QTest::newRow("no GetMonHeader: nor the predefs, which are found through it")
        << withBytes(red, monHeader, "00") << withoutPredefs(releasedWith([](GameTables &t) {
               t.baseData.reset();
               t.pokedexNumbers.reset();
           }));
    // Clears the opcode before the address and leaves the address: the bytes count only as the
    // operand of the expected instruction.
    QTest::newRow("GetMonHeader reading no base data") << withBytes(red, baseDataAddress - 1, "00")
                                                       << withoutPredefs(releasedWith([](GameTables &t) {
                                                              t.baseData.reset();
                                                              t.pokedexNumbers.reset();
                                                          }));
    // The numbered data's address is untouched, yet baseData goes as a whole, since it is not
    // given without Mew's place.
    QTest::newRow("Mew's case copying nothing") << withBytes(red, mewRecord, "00")
                                                << releasedWith([](GameTables &t) { t.baseData.reset(); });
    QTest::newRow("no UncompressMonSprite") << withBytes(red, monSprite, "00")
                                            << releasedWith([](GameTables &t) { t.pictureBanks.reset(); });
    QTest::newRow("UncompressMonSprite with no last bank") << withBytes(red, monSprite + 0x39, "00")
                                                           << releasedWith([](GameTables &t) { t.pictureBanks.reset(); });
    QTest::newRow("no GetMoveName") << withBytes(red, moveNameCall, "00")
                                    << releasedWith([](GameTables &t) { t.moveNames.reset(); });
    QTest::newRow("no GetItemName") << withBytes(red, itemNameCall, "00")
                                    << releasedWith([](GameTables &t) { t.itemNames.reset(); });
    // GetName serves both lists, so both go; the species' names have a routine of their own and
    // stay.
    QTest::newRow("no GetName") << withBytes(red, getName + 11, "00") << releasedWith([](GameTables &t) {
        t.moveNames.reset();
        t.itemNames.reset();
    });
    QTest::newRow("no WriteMonMoves") << withBytes(red, monMoves, "00") << releasedWith([](GameTables &t) {
        t.evolutions.reset();
        t.moves.reset();
    });
    QTest::newRow("WriteMonMoves reading no moves") << withBytes(red, movePP, "00")
                                                    << releasedWith([](GameTables &t) { t.moves.reset(); });
    QTest::newRow("no PrintMoveType") << withBytes(red, moveType, "00")
                                      << releasedWith([](GameTables &t) { t.typeNames.reset(); });
    QTest::newRow("no LoadSGB") << withBytes(red, loadSgb, "00")
                                << releasedWith([](GameTables &t) { t.palettes.reset(); });
    // The palettes need this routine and LoadSGB both; either one missing leaves them out.
    QTest::newRow("no DeterminePaletteID") << withBytes(red, paletteNumber, "00")
                                           << releasedWith([](GameTables &t) { t.palettes.reset(); });
    QTest::newRow("DeterminePaletteID through another predef") << withBytes(red, paletteNumber + 8, "3B")
                                                               << releasedWith([](GameTables &t) { t.palettes.reset(); });

    // The cut keeps banks 0 to 0x0F. IndexToPokedex (0x41010) and WriteMonMoves' entry (0x4FF33)
    // lie past it. The move names go although the code that leads to them is in the home bank.
    QTest::newRow("cut before the predefs' table") << red.left(0x40000) << withoutPredefs(releasedWith([](GameTables &t) {
        t.pokedexNumbers.reset();
        t.moveNames.reset();
    }));
    // GetMonHeader at 0x1537 still lies before the cut, but no table is given.
    QTest::newRow("cut inside the home bank") << red.left(0x1600) << GameTables{};
    QTest::newRow("empty") << QByteArray() << GameTables{};
    // A whole ROM's length of noise must not match any routine by chance.
    QTest::newRow("random bytes") << romImage(retailRomSize) << GameTables{};
}

void TestTableFinder::found()
{
    QFETCH(QByteArray, rom);
    QFETCH(GameTables, tables);

    const GameTables found = findGameTables(byteView(rom));
    // One comparison for each field, so a failure names the table that differs.
    QCOMPARE(found.speciesNames, tables.speciesNames);
    QCOMPARE(found.pokedexNumbers, tables.pokedexNumbers);
    QCOMPARE(found.baseData, tables.baseData);
    QCOMPARE(found.evolutions, tables.evolutions);
    QCOMPARE(found.pictureBanks, tables.pictureBanks);
    QCOMPARE(found.typeNames, tables.typeNames);
    QCOMPARE(found.palettes, tables.palettes);
    QCOMPARE(found.moves, tables.moves);
    QCOMPARE(found.moveNames, tables.moveNames);
    QCOMPARE(found.itemNames, tables.itemNames);
}

// The English Red and Blue ROMs, where QUENVALE_GAME_DIR holds them (as
// ../shared/game/build-roms.sh builds them): their tables are the released
// places.
void TestTableFinder::releasedGames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Red") << QStringLiteral("pokered.gbc");
    QTest::newRow("Blue") << QStringLiteral("pokeblue.gbc");
}

void TestTableFinder::releasedGames()
{
    QFETCH(QString, name);
    const QByteArray rom = gameRom(qPrintable(name));
    if (rom.isEmpty())
        QSKIP("QUENVALE_GAME_DIR does not hold the game's ROM");
    QVERIFY(findGameTables(byteView(rom)) == releasedGameTables());
}

// Well under a millisecond on a ROM of 1 MiB, found or not.
void TestTableFinder::fast()
{
    const QByteArray red = retailRom();
    const QByteArray random = romImage(retailRomSize);
    constexpr int rounds = 200;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        // palettes is reached only through GetMonHeader and the predefs, so this times a search
        // that gets far; the random ROM times one that finds nothing.
        QVERIFY(findGameTables(byteView(red)).palettes);
        QVERIFY(!findGameTables(byteView(random)).speciesNames);
    }
    // 200 rounds of two searches make 400, so the mean limit of 500'000 ns allows the loop 0.2 s.
    QVERIFY2(timer.nsecsElapsed() / (2 * rounds) < 500'000, qPrintable(QString::number(timer.nsecsElapsed() / (2 * rounds))));
}

// No GUI is needed. The class is defined in this .cpp, so its moc output has to be included here
// to be linked.
QTEST_GUILESS_MAIN(TestTableFinder)
#include "tst_tablefinder.moc"
