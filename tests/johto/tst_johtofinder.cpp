/*
 * Feeds ROMs built by JohtoFixture to findJohtoStarters and compares the layout it returns with
 * the offsets the fixture used. The data functions supply shifts, damaged bytes or typed species,
 * and the matching test builds its own ROM from them, so no test depends on what another left
 * behind. changes() goes a step further: it takes a profile of the ROM, runs performStages on a
 * WorkingCopy, then gives the result to the finder again, which shows that a changed ROM is still
 * recognised.
 */
#include "bytes/workingcopy.h"
#include "johto/johtochange.h"
#include "johto/johtofinder.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "johtofixture.h"

#include <QTest>

#include <random>

namespace {

// The places of a ball's species in its script, from the script's start:
// pokepic, cry, getmonname, givepoke.
constexpr std::array<std::int64_t, 4> speciesInScript{12, 14, 37, 48};

} // namespace

// QTest passes row values around as QVariant, so a type used with addColumn and QFETCH has to be
// known to the meta-type system before the class uses it.
Q_DECLARE_METATYPE(FieldTexts)
Q_DECLARE_METATYPE(JohtoFixture)

class TestJohtoFinder : public QObject
{
    Q_OBJECT

private slots:
    void findsThroughTheGamesTables_data()
    {
        QTest::addColumn<JohtoFixture>("fixture");
        // The three numbers are, in order, the shift of the ball scripts, of the rival's parties
        // and of the opening. Moving one at a time shows that the finder follows each of them
        // separately and does not rely on the released offsets.
        QTest::newRow("the released layout") << JohtoFixture{};
        QTest::newRow("the lab's scripts moved") << JohtoFixture{0x11, 0, 0};
        QTest::newRow("the rival's parties moved") << JohtoFixture{0, 0x31, 0};
        QTest::newRow("the opening moved") << JohtoFixture{0, 0, 0x2B};
        QTest::newRow("all moved") << JohtoFixture{0x07, 0x80, 0x91};
    }
    void findsThroughTheGamesTables()
    {
        QFETCH(JohtoFixture, fixture);
        const Bytes rom = fixture.build();
        const int shift = fixture.scriptShift;
        const std::optional<JohtoLayout> layout = findJohtoStarters(rom);
        QVERIFY(layout);
        QCOMPARE(layout->family, JohtoFamily::GoldSilver);
        QCOMPARE(layout->game, std::string("English Pok\u00e9mon Gold"));
        QCOMPARE(layout->starters, (JohtoStarters{0x9B, 0x9E, 0x98}));
        // The scripts lie 0x40 bytes apart and move together. With a shift of 0x11, the getmonname
        // species of the second ball is expected at 0x40 + 0x11 + 37 = 118 bytes past
        // fixtureBallScripts.
        for (std::size_t ball = 0; ball < 3; ++ball) {
            for (std::size_t i = 0; i < 4; ++i)
                QCOMPARE(layout->balls[ball].species[i], fixtureBallScripts + 0x40 * std::int64_t(ball) + shift + speciesInScript[i]);
        }
        QVERIFY(layout->questions);
        // The questions stay at the same place in each row, so no shift is added here.
        QCOMPARE(layout->questions->block, fixtureQuestions);
        // The rival's Chikorita and Bayleef (third ball) and Cyndaquil (first);
        // his Onix is no starter's.
        QCOMPARE(layout->rival.size(), std::size_t(3));
        // Balls and stages count from 0: ball 2 with stage 1 is the once evolved form of the third
        // ball's starter.
        QCOMPARE(layout->rival[1].ball, 2);
        QCOMPARE(layout->rival[1].stage, 1);
        QVERIFY(layout->rival[1].moves);
        QCOMPARE(layout->rival.front().species, fixtureRivalParty + fixture.partyShift + 4);
        QCOMPARE(layout->opening.size(), std::size_t(6));
        QCOMPARE(layout->opening.front().offset, 0x14001 + fixture.openingShift);
        QVERIFY(layout->leftOut.empty());
    }

    // What the finder refuses, or leaves out, when the ROM is not as the
    // game leaves it.
    void refusesWhatIsNotTheGames_data()
    {
        QTest::addColumn<std::int64_t>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("leftOut");
        // Byte 14 is the cry's species. The other three places still say 9B, and that disagreement
        // within one script is enough for the finder to return nothing.
        QTest::newRow("a ball's cry names another species") << fixtureBallScripts + 14 << 0x19 << false << QString();
        QTest::newRow("two balls set the same flag") << fixtureBallScripts + 0x40 + 29 << 0x1B << false << QString();
        // 6 + 16 = 22 is none of the species places 12, 14, 37 and 48, so the species still agree
        // and it is the script's shape alone that fails.
        QTest::newRow("a ball's script of another shape") << fixtureBallScripts + 6 + 16 << 0x4D << false << QString();
        // From here on the damage lies outside the balls' scripts: the starters are still found,
        // and the damaged part is named in leftOut.
        QTest::newRow("a question names another species") << fixtureQuestions + 18 << 0x80 << true << QString("Elm's questions");
        QTest::newRow("the opening names another species") << std::int64_t(0x14001) << 0x19 << true << QString("the opening");
        QTest::newRow("no trainers' table") << std::int64_t(0x10004) << 0x00 << true << QString("the rival");
    }
    void refusesWhatIsNotTheGames()
    {
        QFETCH(std::int64_t, offset);
        QFETCH(int, value);
        QFETCH(bool, found);
        QFETCH(QString, leftOut);
        Bytes rom = JohtoFixture{}.build();
        rom[std::size_t(offset)] = std::uint8_t(value);
        const std::optional<JohtoLayout> layout = findJohtoStarters(rom);
        QCOMPARE(bool(layout), found);
        // Without a layout there is no leftOut list to look into, so the rows that expect a
        // refusal end here.
        if (!layout)
            return;
        // Exactly one entry: damage to one part must not make the finder drop the others too.
        QCOMPARE(layout->leftOut.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(layout->leftOut.front()).contains(leftOut));
    }

    void randomBytesFindNothing()
    {
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 chance(48);
        for (const std::size_t size : {std::size_t(0), std::size_t(0x150), std::size_t(0x8000), std::size_t(0x20000)}) {
            Bytes rom(size);
            for (std::uint8_t &byte : rom)
                byte = std::uint8_t(chance());
            QVERIFY(!findJohtoStarters(rom));
        }
        // The fixture cut short anywhere.
        const Bytes whole = JohtoFixture{}.build();
        // The result is not compared: what counts is that the finder returns from a ROM that ends
        // in the middle of its data. Each size must stay within the fixture's length, since
        // first() requires it.
        for (const std::size_t size : {std::size_t(0x4300), std::size_t(0x4330), std::size_t(0xC810), std::size_t(0x10110)})
            findJohtoStarters(ByteView(whole).first(size));
    }

    void changes_data()
    {
        QTest::addColumn<FieldTexts>("texts");
        QTest::addColumn<QByteArray>("rivalSecondParty"); // Bayleef's species and moves
        QTest::addColumn<int>("openingFirst");
        QTest::newRow("all 0 keeps every byte") << FieldTexts{"0", "0", "0"} << QByteArray("\x99\x21\x2D\x4B\x73", 5) << 0x98;
        // The third ball decides the rival's party checked here. Mew has no second stage, so 97
        // itself takes Bayleef's place, and its moves are filled anew, with 00 in the two slots
        // left over.
        QTest::newRow("Pikachu, kept, Mew: one stage, FillMoves at 22") << FieldTexts{"19", "0", "97"}
                                                                        << QByteArray("\x97\x01\x90\x00\x00", 5) << 0x97;
        // The rival still gets the next stage, 1A for the 19 in the third ball. The opening's
        // first species, which followed the third ball in the row above, stays 98 here instead of
        // becoming 19.
        QTest::newRow("a 7x7 picture keeps the opening") << FieldTexts{"5F", "0", "19"}
                                                         << QByteArray("\x1A\x54\x00\x00\x00", 5) << 0x98;
        // Typing the species a ball already has must act like 0: Bayleef's moves are not filled
        // anew either.
        QTest::newRow("its own species keeps the line") << FieldTexts{"9B", "9E", "98"} << QByteArray("\x99\x21\x2D\x4B\x73", 5) << 0x98;
    }
    void changes()
    {
        QFETCH(FieldTexts, texts);
        QFETCH(QByteArray, rivalSecondParty);
        QFETCH(int, openingFirst);
        const Bytes original = JohtoFixture{}.build();
        const RomProfile profile = profileOf(original);
        QVERIFY(profile.johto);
        WorkingCopy rom(original);
        performStages(rom, profile, texts);
        // 16 bytes past the start of the rival's parties lies Bayleef's species, with its four
        // moves right behind it. A change to the fixture's first party or to the Pokémon before
        // Bayleef moves this place.
        const std::int64_t bayleef = fixtureRivalParty + 6 + 3 + 6 + 1;
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rom.bytes().data() + bayleef), 5), rivalSecondParty);
        QCOMPARE(int(rom.bytes()[0x14001]), openingFirst);
        // For these two inputs the whole ROM is compared, so a stray write far from the rival and
        // the opening would show as well.
        if (texts == FieldTexts{"0", "0", "0"} || texts == FieldTexts{"9B", "9E", "98"})
            QVERIFY(rom.bytes() == original);
        // The change is read back as the game leaves it: its balls, its questions.
        const std::optional<JohtoLayout> again = findJohtoStarters(rom.bytes());
        QVERIFY(again);
        // Questions that name another species than the balls are left out by the finder, so their
        // presence here means that they were rewritten to match the new balls.
        QVERIFY(again->questions);
    }

    void refusesNoPokemon_data()
    {
        QTest::addColumn<int>("species");
        QTest::addColumn<bool>("refused");
        QTest::newRow("FC") << 0xFC << true;
        QTest::newRow("FD, the egg") << 0xFD << true;
        QTest::newRow("FF") << 0xFF << true;
        QTest::newRow("FB, the last") << 0xFB << false;
        QTest::newRow("Unown on Gold") << 0xC9 << false;
    }
    void refusesNoPokemon()
    {
        QFETCH(int, species);
        QFETCH(bool, refused);
        const std::optional<JohtoLayout> layout = findJohtoStarters(JohtoFixture{}.build());
        QVERIFY(layout);
        QCOMPARE(bool(refusedJohtoStarter(*layout, std::uint8_t(species))), refused);
        // Only the family differs from the layout found, so a different answer below comes from
        // the family and not from the ROM.
        JohtoLayout crystal = *layout;
        crystal.family = JohtoFamily::Crystal;
        // C9 is the one row whose answer changes: allowed on Gold, refused on Crystal. FB stays
        // allowed and FC, FD and FF stay refused on both.
        QCOMPARE(bool(refusedJohtoStarter(crystal, std::uint8_t(species))), refused || species == 0xC9);
    }
};


QTEST_APPLESS_MAIN(TestJohtoFinder)
#include "tst_johtofinder.moc"
