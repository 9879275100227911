/*
 * Checks that findStarters finds the starters' places in ROMs whose code is not where the released
 * games have it. Rows move, copy or spoil bytes of a released ROM, and the expected layout is made
 * from releasedLayout by the matching change. Both layouts are then turned into text and compared
 * as strings, so that a difference names the place. The tests go from everything found, through
 * single parts left out with a message, to no result at all, which is what comes back when the
 * balls themselves are not found.
 */
#include "game/gametables.h"
#include "platform/coreedge.h"
#include "starters/romprofile.h"
#include "starters/starterfinder.h"
#include "codefixture.h"
#include "romfixture.h"

#include <QTest>

#include <functional>

namespace {

// A layout as text, a line for each place, for the tests' messages.
QString layoutText(const StarterLayout &layout)
{
    // The lines follow the order of the layout's lists, so the same places in another order count
    // as a difference. Offsets are in hex.
    QStringList lines;
    for (const StarterPlace &place : layout.places) {
        lines.append(QStringLiteral("stage %1: %2 field %3 use %4")
                         .arg(place.stage)
                         .arg(place.offset, 0, 16)
                         .arg(int(place.field))
                         .arg(int(place.use)));
    }
    // A part that is missing gives no line, so a layout without its questions or its page is
    // shorter by a whole line.
    if (layout.questions) {
        lines.append(QStringLiteral("questions %1-%2, commands %3 %4 %5")
                         .arg(layout.questions->block, 0, 16)
                         .arg(layout.questions->blockEnd, 0, 16)
                         .arg(layout.questions->commands[0], 0, 16)
                         .arg(layout.questions->commands[1], 0, 16)
                         .arg(layout.questions->commands[2], 0, 16));
    }
    if (layout.dex) {
        lines.append(QStringLiteral("page: entry %1, routine %2, space %3")
                         .arg(layout.dex->predefEntry, 0, 16)
                         .arg(layout.dex->routine, 0, 16)
                         .arg(layout.dex->space, 0, 16));
    }
    for (const EvolvedStarterEntry &entry : layout.evolvedStarters)
        lines.append(QStringLiteral("evolved %1 field %2 %3 times").arg(entry.offset, 0, 16).arg(int(entry.field)).arg(entry.evolutions));
    return lines.join('\n');
}

// The released games' layout with the stretches moved.
StarterLayout movedLayout(GameVersion version, const QList<CodeMove> &moves)
{
    // Places, commands and evolved starters are moved. The questions' block and the page keep
    // their released offsets, and the finder has to give those back unchanged. The commands are
    // reached without a test, so the released layout must have questions.
    StarterLayout layout = releasedLayout(version);
    for (StarterPlace &place : layout.places)
        place.offset = movedOffset(place.offset, moves);
    for (std::int64_t &command : layout.questions->commands)
        command = movedOffset(command, moves);
    for (EvolvedStarterEntry &entry : layout.evolvedStarters)
        entry.offset = movedOffset(entry.offset, moves);
    return layout;
}

// The released games' layout without the places at the given offsets.
StarterLayout withoutPlaces(StarterLayout layout, const QList<qint64> &offsets)
{
    // An offset that matches no place is passed over in silence, and the place it was meant for
    // stays in the expected layout.
    std::erase_if(layout.places, [&](const StarterPlace &place) { return offsets.contains(place.offset); });
    return layout;
}

QByteArray withBytes(QByteArray rom, qint64 offset, const QByteArray &hex)
{
    // Decoded first, so that as many bytes are replaced as are put in and the ROM keeps its size,
    // with everything after them where it was.
    const QByteArray bytes = QByteArray::fromHex(hex);
    rom.replace(offset, bytes.size(), bytes);
    return rom;
}

// The ROM with length bytes from offset from put at offset to instead, the
// bytes they leave zero.
QByteArray withBytesMoved(QByteArray rom, qint64 from, qint64 length, qint64 to)
{
    // The copy has to be taken before the zeros go in. The zeros matter because a second copy in
    // the same bank can leave open which one the game runs. Writing the copy last keeps it whole
    // even if the two ranges overlap.
    const QByteArray bytes = rom.mid(from, length);
    rom.replace(from, length, QByteArray(length, '\0'));
    rom.replace(to, length, bytes);
    return rom;
}

// The layout with the places among those bytes moved with them.
StarterLayout withPlacesMoved(StarterLayout layout, qint64 from, qint64 length, qint64 to)
{
    for (StarterPlace &place : layout.places) {
        // The range includes from and stops short of from + length. When Cerulean City's 29 bytes
        // go from 19588 to 19400, the place at 19591 goes to 19409, 9 bytes in as before.
        if (place.offset >= from && place.offset < from + length)
            place.offset += to - from;
    }
    return layout;
}

} // namespace

// The rows of leftOut and elsewhereInItsBank carry their expected layout as finished text; moves
// works it out in the test from the row's moves.
class TestStarterFinder : public QObject
{
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void leftOut_data();
    void leftOut();
    void elsewhereInItsBank_data();
    void elsewhereInItsBank();
    void nothingFound_data();
    void nothingFound();
};

// The two flags stand apart from the moves because neither goes into movedLayout: the pointers and
// the starts change how the code is reached, not where the expected places are.
void TestStarterFinder::moves_data()
{
    QTest::addColumn<GameVersion>("version");
    QTest::addColumn<QList<CodeMove>>("moves");
    QTest::addColumn<bool>("pointersMoved");
    QTest::addColumn<bool>("startsElsewhere");

    QTest::newRow("Red as released") << GameVersion::Red << QList<CodeMove>{} << false << false;
    QTest::newRow("Blue as released") << GameVersion::Blue << QList<CodeMove>{} << false << false;
    QTest::newRow("Oak's lab in another bank") << GameVersion::Red << QList<CodeMove>{labMove} << false << false;
    QTest::newRow("the trainers' parties in another bank") << GameVersion::Blue << QList<CodeMove>{trainersMove} << false << false;
    QTest::newRow("Route 22 in another bank") << GameVersion::Red << QList<CodeMove>{route22Move} << false << false;
    QTest::newRow("the title screen in another bank") << GameVersion::Blue << QList<CodeMove>{titleMove} << false << false;
    QTest::newRow("the title screen's ball in another bank") << GameVersion::Red << QList<CodeMove>{titleBallMove}
                                                             << false << false;
    QTest::newRow("the maps' header pointers a byte earlier") << GameVersion::Red << QList<CodeMove>{} << true << false;
    QTest::newRow("all at once") << GameVersion::Blue
                                 << QList<CodeMove>{labMove, trainersMove, route22Move, titleMove, titleBallMove} << true << false;
    // The one row that sets startsElsewhere. It is joined with moves of the same two parts, so
    // their released offsets are no help either.
    QTest::newRow("the trainers' parties and the title screen found by their shape alone")
        << GameVersion::Red << QList<CodeMove>{trainersMove, titleMove} << false << true;
}

// Every place is found where the build put it, the same places as in the
// released games' table.
void TestStarterFinder::moves()
{
    QFETCH(GameVersion, version);
    QFETCH(QList<CodeMove>, moves);
    QFETCH(bool, pointersMoved);
    QFETCH(bool, startsElsewhere);

    QByteArray rom = withMoves(retailRom(version), moves);
    if (pointersMoved)
        rom = withMapHeaderPointersMoved(rom);
    if (startsElsewhere)
        rom = withStartsElsewhere(rom);
    const std::optional<FoundStarters> found = findStarters(byteView(rom), version);
    QVERIFY(found);
    // Checked apart from the layout, since a message about something left out would be wrong even
    // beside a complete layout.
    QVERIFY(found->leftOut.empty());
    QCOMPARE(layoutText(found->layout), layoutText(movedLayout(version, moves)));
    // profileOf gets the bare bytes, with no version and no layout, so this takes the whole way
    // from a ROM to the released three species.
    QCOMPARE(profileOf(byteView(rom)).starters, std::optional<Starters>(Starters{0xB0, 0xB1, 0x99}));
}

// Three things have to agree in a row: the spoiled ROM, the released layout without what was
// spoiled, and the messages for it. Where a copy does no harm, the layout is whole and the list of
// messages empty.
void TestStarterFinder::leftOut_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("leftOut");

    const QByteArray red = retailRom(GameVersion::Red);
    const StarterLayout released = releasedLayout(GameVersion::Red);

    // Copies of a shape elsewhere, as any ROM may hold: the way the game
    // reaches the routine that reads the parties and the title screen's
    // code tells which is the game's.
    QTest::newRow("the trainers' routine copied elsewhere")
        << withBytes(red, 0x7C000, red.mid(0x39C62, 26).toHex()) << layoutText(released) << QStringList();
    // The pick is in bank 1 and its copy at 7C100 in bank 1F. The copy has the right shape, but
    // the title screen's code does not lead to it.
    QTest::newRow("the title screen's pick copied elsewhere")
        << withBytes(red, 0x7C100, red.mid(0x449E, 20).toHex()) << layoutText(released) << QStringList();
    // 38 digits of 0 make 19 zero bytes, as many as elsewhereInItsBank moves for this code. One
    // message stands for both places that go.
    QTest::newRow("no move for the Champion's starter")
        << withBytes(red, championMoveOffset, QByteArray(38, '0')) << layoutText(withoutPlaces(released, {0x39CF2, 0x39CF8}))
        << QStringList{"the Champion's room: the move his starter gets"};
    // Another choice of the same team in the map's scripts: which one the
    // game runs, the bytes do not say. One in the same bank outside them
    // belongs to another map.
    QTest::newRow("Cerulean City's choice twice")
        << withBytes(red, 0x19500, red.mid(0x19588, 29).toHex()) << layoutText(withoutPlaces(released, {0x19591, 0x19599}))
        << QStringList{"Cerulean City: which team the rival fields"};
    // The same bytes in the same bank as in the row before, only 256 bytes earlier. That is
    // outside the city's scripts, so the choice stays clear and nothing is left out.
    QTest::newRow("Cerulean City's choice in another map's scripts")
        << withBytes(red, 0x19400, red.mid(0x19588, 29).toHex()) << layoutText(released) << QStringList{};
    // A choice that reads the rival's starter from another address than the
    // others.
    QTest::newRow("the Champion's choice reading elsewhere")
        << withBytes(red, 0x75F95 + 6, "16") << layoutText(withoutPlaces(released, {0x75F9E, 0x75FA6}))
        << QStringList{"the Champion's room: which team the rival fields"};
    // The byte that changes is no place itself but the one after the first. The table is taken or
    // refused as a whole, so all three places go.
    QTest::newRow("Route 22's second table for other trainers")
        << withBytes(red, 0x510DA, "0b") << layoutText(withoutPlaces(released, {0x510D9, 0x510DB, 0x510DD}))
        << QStringList{"Route 22, the second battle: which team the rival fields"};
    // The code at the two places is untouched. What changes is two bytes among the lab's steps,
    // 348 bytes before the first of them: the finder needs the steps to accept that code.
    QTest::newRow("the lab's steps without the ball the player took")
        << withBytes(red, 0x1CB28, "814c") << layoutText(withoutPlaces(released, {0x1CC84, 0x1CC88}))
        << QStringList{"Oak's lab: which ball the player took"};
    // Only the first party is spoiled, with a zero straight after its ff, yet all three places go:
    // the rival's parties in the city are found together or not at all.
    QTest::newRow("an empty party") << withBytes(red, 0x3A1FF, "ff00")
                                    << layoutText(withoutPlaces(released, {0x3A207, 0x3A211, 0x3A21B}))
                                    << QStringList{"Cerulean City: the rival's party"};
    // The Champion's last party runs past the end of its bank.
    StarterLayout noChampionParty = released;
    // The Champion's entries are the last three of the list, so cutting the end takes out his and
    // no other's. This relies on the order in releasedLayout.
    noChampionParty.evolvedStarters.resize(noChampionParty.evolvedStarters.size() - 3);
    // The filling holds no zero that could end the party. It starts at 3A4AE, which is 24AE into
    // its bank, so 4000 - 24AE bytes, 6994 in decimal, reach exactly to the bank's end at 3C000
    // and leave the next bank alone.
    QTest::newRow("a party that does not end")
        << withBytes(red, 0x3A4AD, "ff" + QByteArray("12").repeated(0x4000 - 0x24AE)) << layoutText(noChampionParty)
        << QStringList{"the Champion's room: the rival's party"};
    // Two bytes at the pick cost seven places in two banks and bring three messages, because the
    // animation and the first Pokémon shown are not accepted without the pick.
    QTest::newRow("the title screen's pick from its list elsewhere")
        << withBytes(red, 0x449E, "e60e") << layoutText(withoutPlaces(released, {0x372B0, 0x372B4, 0x372B8, 0x4399, 0x4588, 0x4589, 0x458A}))
        << QStringList{"the title screen: the starters' animation", "the title screen: the first Pok\u00e9mon shown",
                       "the title screen: the Pok\u00e9mon it shows"};
    // One bad question drops the block and all three commands, since the layout holds them as one
    // optional part.
    StarterLayout noQuestions = released;
    noQuestions.questions.reset();
    QTest::newRow("a question that is no far text")
        << withBytes(red, 0x1D1A4, "08") << layoutText(noQuestions) << QStringList{"Oak's questions"};
    StarterLayout noPage = released;
    noPage.dex.reset();
    // 703e is 3E70, where the released game has its dispatcher at 3E6D. The entry, the routine and
    // the space go together.
    QTest::newRow("the page through another dispatcher")
        << withBytes(red, 0x1D179, "703e") << layoutText(noPage) << QStringList{"the lab's Pok\u00e9dex page"};
}

// What the ROM does not hold, or holds twice, is left out and said; the
// rest is found.
void TestStarterFinder::leftOut()
{
    QFETCH(QByteArray, rom);
    QFETCH(QString, layout);
    QFETCH(QStringList, leftOut);

    const std::optional<FoundStarters> found = findStarters(byteView(rom), GameVersion::Red);
    QVERIFY(found);
    QStringList said;
    for (const std::string &what : found->leftOut)
        said.append(QString::fromStdString(what));
    // Compared as a list, so the number and the order of the messages count as well as their
    // words.
    QCOMPARE(said, leftOut);
    QCOMPARE(layoutText(found->layout), layout);
}

void TestStarterFinder::elsewhereInItsBank_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QString>("layout");

    const QByteArray red = retailRom(GameVersion::Red);
    const StarterLayout released = releasedLayout(GameVersion::Red);
    // Where the game's structure leads first, the code is not: elsewhere in
    // the same bank, it is still the only one.
    const struct
    {
        // Offsets in the ROM, with from and to in the same bank. The third row takes 4398 to 4500,
        // past the pick at 449E, and the place at 4399 goes to 4501 with it.
        const char *what;
        qint64 from, length, to;
    } moves[] = {
        {"Cerulean City's choice of team outside its scripts", 0x19588, 29, 0x19400},
        {"the Champion's starter's move outside the trainers' routine", championMoveOffset, 19, 0x3B000},
        {"the title screen's first Pok\u00e9mon after its pick", 0x4398, 8, 0x4500},
        {"the title screen's call of its ball after its pick", 0x444C, 8, 0x4510},
    };
    for (const auto &move : moves) {
        // The same three numbers move the bytes and the expected places, so the ROM and its layout
        // cannot drift apart.
        QTest::newRow(move.what) << withBytesMoved(red, move.from, move.length, move.to)
                                 << layoutText(withPlacesMoved(released, move.from, move.length, move.to));
    }
    // After a change, the page's predef names our routine at the bank's end
    // instead of the game's.
    const std::int64_t space = released.dex->space;
    // A bank other than the first is seen at 4000 to 7FFF. For the space at 5FFC0 the remainder is
    // 3FC0, which gives the address 7FC0.
    const quint16 spaceAddress = quint16(bankSize + space % bankSize);
    // The write starts one byte into the entry, so the bank stays, and the low byte goes first:
    // c07f. rightJustified keeps two digits for each byte, as a value below 10 hex would otherwise
    // give one and spoil the pairs. The released layout is expected, so the game's routine must be
    // found although the entry no longer names it.
    QTest::newRow("the page's predef naming the routine in the free space")
        << withBytes(red, released.dex->predefEntry + 1,
                     QByteArray::number(spaceAddress & 0xFF, 16).rightJustified(2, '0')
                         + QByteArray::number(spaceAddress >> 8, 16).rightJustified(2, '0'))
        << layoutText(released);
}

void TestStarterFinder::elsewhereInItsBank()
{
    QFETCH(QByteArray, rom);
    QFETCH(QString, layout);

    const std::optional<FoundStarters> found = findStarters(byteView(rom), GameVersion::Red);
    QVERIFY(found);
    QVERIFY(found->leftOut.empty());
    QCOMPARE(layoutText(found->layout), layout);
}

// The first four rows break the way to the balls in the lab. The next three leave that code whole
// and fail on the ROM's length, the size in its header and the version asked for.
void TestStarterFinder::nothingFound_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<GameVersion>("version");

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("a ball's text of another shape") << withBytes(red, 0x1D113, "09") << GameVersion::Red;
    QTest::newRow("a rival who takes his own ball") << withBytes(red, 0x1D109, "02") << GameVersion::Red;
    QTest::newRow("the lab's map in another bank") << withMapBank(red, oaksLabMapNumber, 0x30) << GameVersion::Red;
    // This offset is in the first bank. Without the code there the finder cannot get from a map's
    // number to its header, and so not to the lab.
    QTest::newRow("no code that reads the maps' headers") << withBytes(red, 0x109E, "00") << GameVersion::Red;
    QTest::newRow("cut short") << red.first(red.size() - 1) << GameVersion::Red;
    // A size code of n means 32 KiB shifted left by n, so 04 says 512 KiB, less than the ROM
    // holds.
    QTest::newRow("a size the header does not give") << withBytes(red, romSizeOffset, "04") << GameVersion::Red;
    // The bytes are a whole released ROM. The version comes from the caller, and the finder does
    // not work it out for itself.
    QTest::newRow("no game named") << red << GameVersion::Unknown;
    QTest::newRow("random bytes") << romImage(retailRomSize) << GameVersion::Red;
    QTest::newRow("empty") << QByteArray() << GameVersion::Blue;
}

// A ROM whose balls are not found has nothing found in it.
void TestStarterFinder::nothingFound()
{
    QFETCH(QByteArray, rom);
    QFETCH(GameVersion, version);

    // No value at all, unlike in leftOut, where a result comes back with messages for its gaps.
    QVERIFY(!findStarters(byteView(rom), version));
}

// A QCoreApplication is enough, as the tests work on bytes in memory and show no window.
QTEST_GUILESS_MAIN(TestStarterFinder)
#include "tst_starterfinder.moc"
