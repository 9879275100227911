/*
 * Tests the lookup of move and item names by number in the ROM's lists. The names are of varying
 * length, each closed by an end mark, so the altered ROMs put that mark too late or nowhere in the
 * bank, or cut the list short. Both tests turn the result into text first, with "none" standing
 * for no name, so that a row can expect success or failure in a single column.
 */
#include "game/gamecharacters.h"
#include "game/gamenames.h"
#include "game/gametables.h"
#include "platform/coreedge.h"
#include "romfixture.h"

#include <QTest>

namespace {

// A name read as text; "none" for no name.
QString text(const std::optional<Bytes> &name)
{
    // A name that does not convert to text becomes "?", which keeps it apart from a name that was
    // not found.
    return name ? textOf(gameCharactersText(*name)).value_or(QStringLiteral("?")) : QStringLiteral("none");
}

} // namespace

class TestGameNames : public QObject
{
    Q_OBJECT

private slots:
    void moveNames_data();
    void moveNames();
    void itemNames_data();
    void itemNames();
};

void TestGameNames::moveNames_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("name");

    const QByteArray rom = retailRom();
    // The division rounds down to the number of the bank that holds the list; one more gives the
    // first offset past it.
    const qint64 bankEnd = (moveNamesOffset / bankSize + 1) * bankSize;
    QByteArray long19 = rom;
    // Nineteen letters and the end mark make 20 bytes, the longest name accepted. The replacement
    // is as long as what it covers, so the ROM keeps its layout, though the names that follow are
    // damaged; these rows ask for move 1 alone.
    long19.replace(moveNamesOffset, 20, QByteArray(19, char(0x80)) + char(nameEnd));
    QByteArray long20 = rom;
    long20.replace(moveNamesOffset, 21, QByteArray(20, char(0x80)) + char(nameEnd));
    QByteArray endless = rom;
    endless.replace(moveNamesOffset, bankEnd - moveNamesOffset, QByteArray(bankEnd - moveNamesOffset, char(0x80)));

    QTest::newRow("the first") << rom << 0x01 << "POUND";
    QTest::newRow("twelve letters") << rom << 0x54 << "THUNDERSHOCK";
    QTest::newRow("a dash") << rom << 0x1C << "SAND-ATTACK";
    QTest::newRow("a space") << rom << 0x51 << "STRING SHOT";
    QTest::newRow("the last") << rom << 0xA5 << "STRUGGLE";
    QTest::newRow("0") << rom << 0x00 << "none";
    QTest::newRow("past the list") << rom << 0xA6 << "none";
    QTest::newRow("19 letters") << long19 << 0x01 << "AAAAAAAAAAAAAAAAAAA";
    QTest::newRow("20 letters: no end in the game's buffer") << long20 << 0x01 << "none";
    // Asks for the second name, which can be reached only by finding the end of the first.
    QTest::newRow("a list that does not end in its bank") << endless << 0x02 << "none";
    QTest::newRow("cut inside the list") << rom.left(moveNamesOffset + 40) << 0x54 << "none";
}

void TestGameNames::moveNames()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, move);
    QFETCH(QString, name);

    QCOMPARE(text(moveName(byteView(rom), findGameTables(byteView(rom)), quint8(move))), name);
}

void TestGameNames::itemNames_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");

    const QByteArray rom = retailRom();
    QTest::newRow("MOON STONE") << rom << 0x0A << "MOON STONE";
    QTest::newRow("THUNDERSTONE") << rom << 0x21 << "THUNDERSTONE";
    QTest::newRow("LEAF STONE") << rom << 0x2F << "LEAF STONE";
    QTest::newRow("0") << rom << 0x00 << "none";
    QTest::newRow("past the list") << rom << 0x62 << "none";
    // The number is past the list as well, but the game does have such an item.
    QTest::newRow("HM01, named by number") << rom << 0xC4 << "none";
    QTest::newRow("cut inside the list") << rom.left(itemNamesOffset + 10) << 0x0A << "none";
}

void TestGameNames::itemNames()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, item);
    QFETCH(QString, name);

    QCOMPARE(text(itemName(byteView(rom), findGameTables(byteView(rom)), quint8(item))), name);
}

QTEST_GUILESS_MAIN(TestGameNames)
#include "tst_gamenames.moc"
