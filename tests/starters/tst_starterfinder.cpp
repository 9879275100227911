#include "game/gametables.h"
#include "platform/coreedge.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "starters/starterfinder.h"
#include "codefixture.h"
#include "romfixture.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A layout as text, a line for each place, for the tests' messages: the
// places by stage and offset, as the order within a stage changes nothing.
QStringList layoutText(StarterLayout layout)
{
    std::sort(layout.places.begin(), layout.places.end(), [](const StarterPlace &a, const StarterPlace &b) {
        return a.stage != b.stage ? a.stage < b.stage : a.offset < b.offset;
    });
    std::sort(layout.evolvedStarters.begin(), layout.evolvedStarters.end(),
              [](const EvolvedStarterEntry &a, const EvolvedStarterEntry &b) { return a.offset < b.offset; });
    QStringList lines;
    for (const StarterPlace &place : layout.places) {
        lines.append(QStringLiteral("stage %1: %2 field %3 use %4")
                         .arg(place.stage)
                         .arg(place.offset, 0, 16)
                         .arg(int(place.field))
                         .arg(int(place.use)));
    }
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
    return lines;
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

// The layout with more places.
StarterLayout withPlaces(StarterLayout layout, const QList<StarterPlace> &places)
{
    layout.places.insert(layout.places.end(), places.begin(), places.end());
    return layout;
}

// The layout without the rival's later parties' places at the given offsets.
StarterLayout withoutEvolved(StarterLayout layout, const QList<qint64> &offsets)
{
    std::erase_if(layout.evolvedStarters,
                  [&](const EvolvedStarterEntry &entry) { return offsets.contains(entry.offset); });
    return layout;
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
    void mustAgree_data();
    void mustAgree();
    void builtDifferently_data();
    void builtDifferently();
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
    const std::optional<FoundStarters> found = findStarters(byteView(rom));
    QVERIFY(found);
    QVERIFY(found->leftOut.empty());
    QCOMPARE(layoutText(found->layout), layoutText(movedLayout(version, moves)));
    QCOMPARE(profileOf(byteView(rom)).starters, std::optional<Starters>(Starters{0xB0, 0xB1, 0x99}));
}

void TestStarterFinder::leftOut_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("leftOut");

    const QByteArray red = retailRom(GameVersion::Red);
    const StarterLayout released = releasedLayout(GameVersion::Red);
    const QList<qint64> championsParties{0x3A49D, 0x3A4AB, 0x3A4B9};

    // Copies of a shape elsewhere, as any ROM may hold: the way the game
    // reaches the routine that reads the parties and the title screen's
    // code tells which is the game's.
    QTest::newRow("the trainers' routine copied elsewhere")
        << withBytes(red, 0x7C000, red.mid(0x39C62, 26).toHex()) << layoutText(released) << QStringList();
    QTest::newRow("the title screen's pick copied elsewhere")
        << withBytes(red, 0x7C100, red.mid(0x449E, 20).toHex()) << layoutText(released) << QStringList();
    QTest::newRow("no move for the Champion's starter")
        << withBytes(red, championMoveOffset, QByteArray(38, '0')) << layoutText(withoutPlaces(released, {0x39CF2, 0x39CF8}))
        << QStringList{"the Champion's room: the move his starter gets"};
    // Another choice of the same team uses the starters as the first does,
    // whichever map's code holds it.
    QTest::newRow("Cerulean City's choice twice")
        << withBytes(red, 0x19500, red.mid(0x19588, 29).toHex())
        << layoutText(withPlaces(released, {{2, 0x19509, ValueField::Second, StarterUse::Check},
                                            {2, 0x19511, ValueField::Third, StarterUse::Check}}))
        << QStringList{};
    QTest::newRow("Cerulean City's choice in another map's scripts")
        << withBytes(red, 0x19400, red.mid(0x19588, 29).toHex())
        << layoutText(withPlaces(released, {{2, 0x19409, ValueField::Second, StarterUse::Check},
                                            {2, 0x19411, ValueField::Third, StarterUse::Check}}))
        << QStringList{};
    // A choice that reads another address than the rival's starter uses no
    // starter, and the Champion's parties are found through his choice.
    QTest::newRow("the Champion's choice reading elsewhere")
        << withBytes(red, 0x75F95 + 6, "16")
        << layoutText(withoutEvolved(withoutPlaces(released, {0x75F9E, 0x75FA6}), championsParties))
        << QStringList{};
    QTest::newRow("Route 22's second table with other trainer numbers")
        << withBytes(red, 0x510DA, "0b") << layoutText(released) << QStringList{};
    QTest::newRow("the lab's check of the ball the player took reading elsewhere")
        << withBytes(red, 0x1CC81, "18") << layoutText(withoutPlaces(released, {0x1CC84, 0x1CC88}))
        << QStringList{"Oak's lab: which ball the player took"};
    QTest::newRow("a later party of seven") << withBytes(red, 0x3A4AD, "ff" + QByteArray("1224").repeated(7))
                                           << layoutText(withoutEvolved(released, {0x3A4B9})) << QStringList{};
    // The title screen's Pokémon is kept where the rival's held species is:
    // without the list, its uses are found as his.
    StarterLayout noTitleList = withoutPlaces(released, {0x372B0, 0x372B4, 0x372B8, 0x4399, 0x4588, 0x4589, 0x458A});
    noTitleList = withPlaces(noTitleList, {{2, 0x4399, ValueField::First, StarterUse::Check},
                                           {2, 0x372B0, ValueField::First, StarterUse::Check},
                                           {2, 0x372B4, ValueField::Second, StarterUse::Check},
                                           {2, 0x372B8, ValueField::Third, StarterUse::Check}});
    QTest::newRow("the title screen's pick from its list elsewhere")
        << withBytes(red, 0x449E, "e60e") << layoutText(noTitleList)
        << QStringList{"the title screen: the Pok\u00e9mon it shows"};
    StarterLayout noQuestions = released;
    noQuestions.questions.reset();
    QTest::newRow("a question that is no far text")
        << withBytes(red, 0x1D1A4, "08") << layoutText(noQuestions) << QStringList{"Oak's questions"};
    StarterLayout noPage = released;
    noPage.dex.reset();
    QTest::newRow("the page through another dispatcher")
        << withBytes(red, 0x1D179, "703e") << layoutText(noPage) << QStringList{"the lab's Pok\u00e9dex page"};
}

// What the ROM does not hold, or holds twice, is left out and said; the
// rest is found.
void TestStarterFinder::leftOut()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, layout);
    QFETCH(QStringList, leftOut);

    const std::optional<FoundStarters> found = findStarters(byteView(rom));
    QVERIFY(found);
    QStringList said;
    for (const std::string &what : found->leftOut)
        said.append(QString::fromStdString(what));
    QCOMPARE(said, leftOut);
    QCOMPARE(layoutText(found->layout), layout);
}

void TestStarterFinder::elsewhereInItsBank_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("layout");

    const QByteArray red = retailRom(GameVersion::Red);
    const StarterLayout released = releasedLayout(GameVersion::Red);
    // Where the game's structure leads first, the code is not: elsewhere in
    // the same bank, it is still the only one.
    const struct
    {
        const char *what;
        qint64 from, length, to;
    } moves[] = {
        {"Cerulean City's choice of team outside its scripts", 0x19588, 29, 0x19400},
        {"the Champion's starter's move outside the trainers' routine", championMoveOffset, 19, 0x3B000},
        {"the title screen's first Pok\u00e9mon after its pick", 0x4398, 8, 0x4500},
        {"the title screen's call of its ball after its pick", 0x444C, 8, 0x4510},
    };
    for (const auto &move : moves) {
        QTest::newRow(move.what) << withBytesMoved(red, move.from, move.length, move.to)
                                 << layoutText(withPlacesMoved(released, move.from, move.length, move.to));
    }
    // After a change, the page's predef names our routine at the bank's end
    // instead of the game's.
    const std::int64_t space = released.dex->space;
    const quint16 spaceAddress = quint16(bankSize + space % bankSize);
    QTest::newRow("the page's predef naming the routine in the free space")
        << withBytes(red, released.dex->predefEntry + 1,
                     QByteArray::number(spaceAddress & 0xFF, 16).rightJustified(2, '0')
                         + QByteArray::number(spaceAddress >> 8, 16).rightJustified(2, '0'))
        << layoutText(released);
}

void TestStarterFinder::elsewhereInItsBank()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, layout);

    const std::optional<FoundStarters> found = findStarters(byteView(rom));
    QVERIFY(found);
    QVERIFY(found->leftOut.empty());
    QCOMPARE(layoutText(found->layout), layout);
}

void TestStarterFinder::nothingFound_data()
{
    QTest::addColumn<QByteArray>("rom");

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("a ball's text of another kind") << withBytes(red, 0x1D113, "09");
    QTest::newRow("a rival who takes his own ball") << withBytes(red, 0x1D104, red.mid(0x1D10E, 1).toHex());
    QTest::newRow("the lab's map in another bank") << withMapBank(red, oaksLabMapNumber, 0x30);
    QTest::newRow("no code that reads the maps' headers") << withBytes(red, 0x109E, "00");
    QTest::newRow("cut short") << red.first(red.size() - 1);
    QTest::newRow("a size the header does not give") << withBytes(red, romSizeOffset, "04");
    QTest::newRow("random bytes") << romImage(retailRomSize);
    QTest::newRow("empty") << QByteArray();
}

// A ROM whose balls are not found has nothing found in it.
void TestStarterFinder::nothingFound()
{
    QFETCH(QByteArray, rom);

    QVERIFY(!findStarters(byteView(rom)));
}

void TestStarterFinder::mustAgree_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("missing");

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("an empty party in Cerulean City") << withBytes(red, 0x3A1FF, "ff00")
                                                    << QStringList{"the rival's first parties"};
    QTest::newRow("the lab's choice of team reading elsewhere")
        << withBytes(red, 0x1CDC5, "16")
        << QStringList{"Oak's lab: which team the rival fields", "the rival's first parties"};
    QTest::newRow("Cerulean City's choice reading elsewhere")
        << withBytes(red, 0x1958E, "16") << QStringList{"Cerulean City: which team the rival fields"};
    QTest::newRow("Route 22's tables read elsewhere")
        << withBytes(red, 0x50ED7, "16") << QStringList{"Route 22: which team the rival fields"};
    QTest::newRow("no routine that reads the trainers' parties")
        << withBytes(red, 0x39C64, "00") << QStringList{"the rival's first parties"};
}

// Where what must agree with the balls is not all found, the ROM is not
// recognised, and what it lacks is said: changed, it would be half a game.
void TestStarterFinder::mustAgree()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, missing);

    const std::optional<FoundStarters> found = findStarters(byteView(rom));
    QVERIFY(found);
    QStringList said;
    for (const std::string &what : found->missing)
        said.append(QString::fromStdString(what));
    QCOMPARE(said, missing);
    const RomProfile profile = profileOf(byteView(rom));
    QVERIFY(!profile.recognised());
    QCOMPARE(profile.missing, found->missing);
}

void TestStarterFinder::builtDifferently_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QStringList>("layout");

    const QByteArray red = retailRom(GameVersion::Red);
    const StarterLayout released = releasedLayout(GameVersion::Red);
    const auto replaced = [](StarterLayout layout, const QList<qint64> &offsets, const QList<StarterPlace> &places) {
        return withPlaces(withoutPlaces(std::move(layout), offsets), places);
    };

    // A build whose rival walks to his ball after comparing the species he
    // is about to take with the second and third starters.
    QTest::newRow("the lab comparing the rival's species")
        << withBytes(red, 0x1CC80, "FA 3D CD FE B1 28 06 FE 99")
        << layoutText(replaced(released, {0x1CC84, 0x1CC88},
                               {{1, 0x1CC84, ValueField::Second, StarterUse::Check},
                                {1, 0x1CC88, ValueField::Third, StarterUse::Check}}));
    // Code between setting the opponent and reading the rival's starter.
    QTest::newRow("an instruction before Pok\u00e9mon Tower's choice")
        << withBytes(red, 0x60605, "3E F2 EA 59 D0 3E 00 EA 40 D0 FA 15 D7 FE B1 20 04 3E 04 18 0A FE 99 20 04 3E 05 18 02 3E 06 EA 5D D0")
        << layoutText(replaced(released, {0x6060E, 0x60616},
                               {{2, 0x60613, ValueField::Second, StarterUse::Check},
                                {2, 0x6061B, ValueField::Third, StarterUse::Check}}));
    // A battle the game does not have, with a team chosen by the rival's
    // starter.
    QTest::newRow("a second choice of team in the lab")
        << withBytes(red, 0x1CE80, "3E E2 EA 59 D0 FA 15 D7 FE B1 20 04 3E 02 18 0A FE 99 20 04 3E 03 18 02 3E 01 EA 5D D0")
        << layoutText(withPlaces(released, {{1, 0x1CE89, ValueField::Second, StarterUse::Check},
                                            {1, 0x1CE91, ValueField::Third, StarterUse::Check}}));
    // The class taken from a variable of its own, set by the battle's start.
    QTest::newRow("the parties' routine reading the class from its variable")
        << withBytes(red, 0x39C60, "FA 31 D0 3D") << layoutText(released);
    // The parties and their routine in another bank, called by a battle
    // start that tells trainers from wild Pokémon before.
    QTest::newRow("the parties in another bank, called after another test")
        << withBytes(withMoves(red, {trainersMove}), 0x3EF53,
                     "D6 C8 EA 31 D0 CD 66 35 21 53 5C 06 " + QByteArray::number(trainersMove.bank, 16) + " CD 00 00 00")
        << layoutText(movedLayout(GameVersion::Red, {trainersMove}));
    QTest::newRow("the second starter shown first on the title screen and in its list")
        << withBytes(withBytes(red, 0x4399, "B1"), 0x4588, "B1 B0 99")
        << layoutText(replaced(released, {0x4399, 0x4588, 0x4589},
                               {{3, 0x4399, ValueField::Second, StarterUse::Title},
                                {3, 0x4588, ValueField::Second, StarterUse::Title},
                                {3, 0x4589, ValueField::First, StarterUse::Title}}));
    // A predef table read at the number added three times, as builds with
    // more than 127 predefs read it.
    QTest::newRow("the predefs' table read for more predefs")
        << withBytes(red, 0x4FE5B, "21 00 00 16 00 FA 4E CC 5F 19 19 19 54 5D 21 79 7E") << layoutText(released);
    QTest::newRow("a title of its own") << withBytes(red, titleOffset, QByteArray("RED RESTORED").toHex())
                                        << layoutText(released);
    QByteArray twoMiB = red + romImage(red.size()).mid(0, red.size());
    twoMiB[qsizetype(romSizeOffset)] = 6;
    QTest::newRow("grown to 2 MiB") << twoMiB << layoutText(released);
    // The first ball's text storing its sprite first and offering its
    // species last.
    QTest::newRow("a ball's text in another order")
        << withBytes(red, 0x1D102, "08 3E 03 EA 3E CD 3E B1 EA 3D CD 06 02 3E B0 18 20")
        << layoutText(replaced(released, {0x1D104, 0x1D10E},
                               {{1, 0x1D109, ValueField::Second, StarterUse::Given},
                                {1, 0x1D110, ValueField::First, StarterUse::Given}}));
}

// A build that changed the code around its starters still has each of its
// uses found, bound to the starter its byte holds, and recognised: a
// change with every field at "0" leaves it as it was.
void TestStarterFinder::builtDifferently()
{
    QFETCH(QByteArray, rom);
    QFETCH(QStringList, layout);

    const std::optional<FoundStarters> found = findStarters(byteView(rom));
    QVERIFY(found);
    QVERIFY(found->missing.empty());
    QCOMPARE(layoutText(found->layout), layout);
    const RomProfile profile = profileOf(byteView(rom));
    QVERIFY(profile.recognised());
    WorkingCopy copy(Bytes(rom.begin(), rom.end()));
    performStages(copy, profile, FieldTexts{"0", "0", "0"});
    QVERIFY(arrayOf(copy.bytes()) == rom);
}

// A QCoreApplication is enough, as the tests work on bytes in memory and show no window.
QTEST_GUILESS_MAIN(TestStarterFinder)
#include "tst_starterfinder.moc"
