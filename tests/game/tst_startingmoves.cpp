/*
 * Tests which moves a species knows at a given level, and what the ROM says of the power of moves.
 * The starting moves come from two places, the level-1 moves in the base data and the learnset
 * that follows the list of evolutions, so the damaged ROMs spoil one or the other. The results are
 * compared as hex text of the four slots, with "none" when nothing could be read.
 */
#include "game/gametables.h"
#include "game/startingmoves.h"
#include "platform/coreedge.h"
#include "romfixture.h"

#include <QTest>

namespace {

// The slots as hex digits, a byte each ("542d0000"); "none" for nothing.
QByteArray slotsText(const std::optional<MoveSlots> &moves)
{
    if (!moves)
        return "none";
    // An empty slot shows as 00, so a set that was read always gives text of its full length and
    // cannot be mistaken for "none".
    return QByteArray(reinterpret_cast<const char *>(moves->data()), qsizetype(moves->size())).toHex();
}

// Where the list of evolutions and the learnset of a species begin, as the
// fixture points to them.
qint64 listOf(const QByteArray &rom, quint8 species)
{
    // The table begins with species 1 and has two bytes for each, low byte first.
    const qint64 pointer = evolutionPointersOffset + (species - 1) * 2;
    return romOffset(evolutionBank, quint16(quint8(rom[pointer]) | quint8(rom[pointer + 1]) << 8));
}

QByteArray pointedTo(QByteArray rom, quint8 species, quint16 address)
{
    const qint64 pointer = evolutionPointersOffset + (species - 1) * 2;
    rom[pointer] = char(address & 0xFF);
    rom[pointer + 1] = char(address >> 8);
    return rom;
}

constexpr quint8 pidgey = 0x24;

} // namespace

// Lets a column of test data hold the slots themselves.
Q_DECLARE_METATYPE(MoveSlots)

class TestStartingMoves : public QObject
{
    Q_OBJECT

private slots:
    void asTheGameGivesThem_data();
    void asTheGameGivesThem();
    void unreadable_data();
    void unreadable();
    void power_data();
    void power();
    void canAttack_data();
    void canAttack();
};

void TestStartingMoves::asTheGameGivesThem_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("moves"); // the slots in hex, or "none"

    QTest::newRow("two level-1 moves, the next one later") << 0x54 << 5 << QByteArray("542d0000");
    QTest::newRow("one level-1 move, an empty learnset") << 0x94 << 5 << QByteArray("64000000");
    // A move counts from the very level it is listed at: Pidgey has 1C at level 5 and not at 4.
    QTest::newRow("a move learnt at level 5") << int(pidgey) << 5 << QByteArray("101c0000");
    QTest::newRow("not yet at level 4") << int(pidgey) << 4 << QByteArray("10000000");
    QTest::newRow("and one more at 12") << int(pidgey) << 12 << QByteArray("101c6200");
    // A move already in a slot is not entered a second time, so two slots remain empty.
    QTest::newRow("a move it knows already") << 0x96 << 5 << QByteArray("101c0000");
    // With four slots taken, the others move up and the new move goes last.
    QTest::newRow("a full set drops its first") << 0xB4 << 5 << QByteArray("2d342b63");
    QTest::newRow("Mew's base data stands apart") << 0x15 << 5 << QByteArray("01000000");
    QTest::newRow("a glitch number") << 0x1F << 5 << QByteArray("none");
    QTest::newRow("00") << 0x00 << 5 << QByteArray("none");
    QTest::newRow("past the table") << 0xBF << 5 << QByteArray("none");
}

void TestStartingMoves::asTheGameGivesThem()
{
    QFETCH(int, species);
    QFETCH(int, level);
    QFETCH(QByteArray, moves);

    const QByteArray rom = retailRom();
    QCOMPARE(slotsText(startingMoves(byteView(rom), findGameTables(byteView(rom)), quint8(species), level)), moves);
}

void TestStartingMoves::unreadable_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QByteArray>("moves");

    const QByteArray rom = retailRom();
    const qint64 list = listOf(rom, pidgey);
    const qint64 bankEnd = (evolutionBank + 1) * bankSize;
    // The last bytes of the bank: an evolution list that never ends, or a
    // learnset whose levels go on to the bank's end.
    QByteArray unended = pointedTo(rom, pidgey, bankAddress(bankEnd - 4));
    // One whole entry, 01 10 03, and then the start of another in the bank's last byte.
    unended.replace(bankEnd - 4, 4, QByteArray::fromHex("01100303"));
    QByteArray endless = pointedTo(rom, pidgey, bankAddress(bankEnd - 5));
    // The 00 closes an empty list of evolutions; then come move 21 at level 1 and again at level
    // 2, and the bank ends before the 00 of the learnset. Both levels are below the 5 asked for,
    // so the reader has reason to go on.
    endless.replace(bankEnd - 5, 5, QByteArray::fromHex("0001210221"));

    // The unchanged ROM, to show that the failures below come from the damage and not from the
    // species or level.
    QTest::newRow("as laid out") << rom << QByteArray("101c0000");
    QTest::newRow("a pointer below the bank") << pointedTo(rom, pidgey, 0x3FFF) << QByteArray("none");
    QTest::newRow("a pointer past the bank") << pointedTo(rom, pidgey, 0x8000) << QByteArray("none");
    QTest::newRow("evolutions that do not end in the bank") << unended << QByteArray("none");
    QTest::newRow("a learnset that does not end in the bank") << endless << QByteArray("none");
    QTest::newRow("cut inside its list") << rom.left(list + 2) << QByteArray("none");
    QTest::newRow("cut inside the pointers") << rom.left(evolutionPointersOffset + (pidgey - 1) * 2 + 1)
                                             << QByteArray("none");
    // Pidgey is number 16, so 15 entries come before its own, which is cut after 16 bytes. The
    // learnset is lost as well if it lies further on.
    QTest::newRow("cut inside the base data") << rom.left(baseDataOffset + 15 * baseDataLength + 16)
                                              << QByteArray("none");
}

// A learnset or base data that cannot be read gives no moves at all.
void TestStartingMoves::unreadable()
{
    QFETCH(QByteArray, rom);
    QFETCH(QByteArray, moves);

    QCOMPARE(slotsText(startingMoves(byteView(rom), findGameTables(byteView(rom)), pidgey, 5)), moves);
}

void TestStartingMoves::power_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("power"); // -1: none

    const QByteArray rom = retailRom();
    QTest::newRow("the first") << rom << 0x01 << 40;
    QTest::newRow("TACKLE") << rom << 0x21 << 35;
    QTest::newRow("GROWL deals no damage") << rom << 0x2D << 0;
    QTest::newRow("the last") << rom << 0xA5 << 50;
    QTest::newRow("0") << rom << 0x00 << -1;
    QTest::newRow("past the moves") << rom << 0xA6 << -1;
    // Move 21 is entry 0x20 counted from 0. The ROM ends right before its power, the first byte
    // that is missing.
    QTest::newRow("cut before the move") << rom.left(movesOffset + 0x20 * moveLength + powerInMove) << 0x21 << -1;
}

void TestStartingMoves::power()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, move);
    QFETCH(int, power);

    const std::optional<quint8> read = movePower(byteView(rom), findGameTables(byteView(rom)), quint8(move));
    // Power is a single unsigned byte, so -1 cannot be a real value. It keeps a missing move apart
    // from one with power 0.
    QCOMPARE(read ? int(*read) : -1, power);
}

void TestStartingMoves::canAttack_data()
{
    QTest::addColumn<MoveSlots>("moves");
    QTest::addColumn<int>("attacks"); // 1, 0, or -1 for no answer

    QTest::newRow("a damaging move and another") << MoveSlots{0x54, 0x2D, 0, 0} << 1;
    QTest::newRow("none deals damage") << MoveSlots{0x64, 0, 0, 0} << 0;
    // An empty slot is passed over and does not end the search.
    QTest::newRow("a damaging move after an empty slot") << MoveSlots{0, 0x21, 0, 0} << 1;
    QTest::newRow("no moves") << MoveSlots{} << 0;
    // Move 21 alone would be enough for a yes, but a number past the last move, A5, leaves the
    // whole question without an answer.
    QTest::newRow("a move past the game's") << MoveSlots{0x21, 0xA6, 0, 0} << -1;
}

void TestStartingMoves::canAttack()
{
    QFETCH(MoveSlots, moves);
    QFETCH(int, attacks);

    const QByteArray rom = retailRom();
    // The :: reaches the function under test, which the slot of the same name hides here.
    const std::optional<bool> read = ::canAttack(byteView(rom), findGameTables(byteView(rom)), moves);
    QCOMPARE(read ? int(*read) : -1, attacks);
}

QTEST_GUILESS_MAIN(TestStartingMoves)
#include "tst_startingmoves.moc"
