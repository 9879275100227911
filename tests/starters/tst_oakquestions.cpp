/*
 * Checks how the three questions about the starters are laid out in their block, and how a full
 * change of a ROM rewrites them. The helpers build ROMs with chosen questions and read blocks and
 * pointers back as hex, so that a failure shows the bytes. layOut() tests the layout rule by
 * itself; change() and ownWords() send whole ROMs through changedAsFile and compare the result
 * with that rule or with written-out texts. A recurring case is a ROM whose questions do not match
 * its starters or tables: the change succeeds, but block and pointers must stay as they were.
 */
#include "game/gametables.h"
#include "platform/coreedge.h"
#include "platform/hexdocument.h"
#include "starters/oakquestions.h"
#include "starters/stages.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Where the released games keep the questions.
const OakQuestionsPlace releasedQuestions = *releasedLayout(GameVersion::Red).questions;


// The block and the address bytes of the three pointers on a ROM laid out as
// released: Charmander, Squirtle, Bulbasaur, all three questions in full.
const QByteArray retailQuestions = gameText("So! You want the|fire #MON,^CHARMANDER?$")
    + gameText("So! You want the|water #MON,^SQUIRTLE?$") + gameText("So! You want the|plant #MON,^BULBASAUR?$");
// Each pair of bytes is an address as stored, low byte first: 064E is 4E06, the block's start. The
// first question takes 41 bytes, so the second starts at 4E2F.
const char retailAddresses[] = "064E 2F4E 574E";

// A pointer is four bytes: a command, the address in two bytes and the bank. Only the address is
// read here, so a changed command or bank does not show in the result.
QByteArray pointerAddresses(const QByteArray &rom)
{
    QByteArrayList addresses;
    for (const qint64 pointer : oakQuestionPointers)
        addresses << rom.mid(pointer + 1, 2).toHex().toUpper();
    return addresses.join(' ');
}

// Writes address numbers in the form pointerAddresses gives, so that the two can be compared: 4E06
// becomes 064E.
QByteArray addressesHex(const std::array<quint16, 3> &addresses)
{
    QByteArrayList hex;
    for (const quint16 address : addresses)
        hex << QByteArray(1, char(address & 0xFF)).append(char(address >> 8)).toHex().toUpper();
    return hex.join(' ');
}

QByteArray block(const QByteArray &rom)
{
    return rom.mid(oakQuestionsOffset, oakQuestionsEnd - oakQuestionsOffset);
}

// Pads the expected text with 0x50 to the block's length. A text longer than the block is not cut,
// so it makes the comparison fail instead of passing unnoticed.
QByteArray filled(QByteArray questions)
{
    return questions.leftJustified(oakQuestionsEnd - oakQuestionsOffset, char(0x50));
}

QByteArray withByte(QByteArray rom, qint64 offset, quint8 byte)
{
    rom[offset] = char(byte);
    return rom;
}

// The questions and their pointers as laid out for the given species.
// The ROM with the three questions in words of its own, one after another
// from the block's start, the rest of the block the end-of-name byte.
QByteArray withQuestions(QByteArray rom, const QList<QByteArray> &questions)
{
    QByteArray bytes;
    for (int i = 0; i < questions.size(); ++i) {
        // Taken before the question is appended, so the bytes gathered so far give the question's
        // own start.
        const quint16 address = quint16(bankAddress(oakQuestionsOffset + bytes.size()));
        // The pointer's command and bank stay as they are; the address goes in low byte first.
        rom[qsizetype(oakQuestionPointers[std::size_t(i)] + 1)] = char(address & 0xFF);
        rom[qsizetype(oakQuestionPointers[std::size_t(i)] + 2)] = char(address >> 8);
        bytes += gameText(questions[i]);
    }
    // The replacement has exactly the block's length, because leftJustified may cut here;
    // otherwise whatever follows the block would move. Questions given to this helper therefore
    // have to fit the block together.
    rom.replace(oakQuestionsOffset, oakQuestionsEnd - oakQuestionsOffset,
                bytes.leftJustified(oakQuestionsEnd - oakQuestionsOffset, char(0x50), true));
    return rom;
}

// The three questions the block holds, as the pointers reach them.
QList<QByteArray> questionsOf(const QByteArray &rom)
{
    QList<QByteArray> texts;
    for (const std::int64_t pointer : oakQuestionPointers) {
        const qsizetype at = qsizetype(pointer);
        // The address is relative to the bank, so romOffset is needed to turn it into a place in
        // the ROM. The pointer's own bank byte is not consulted.
        const qint64 start = romOffset(oakQuestionsBank, quint16(quint8(rom[at + 1]) | quint8(rom[at + 2]) << 8));
        // A question runs from its start up to and including the first 0x57 after it.
        texts.append(rom.mid(start, rom.indexOf(char(0x57), start) + 1 - start));
    }
    return texts;
}

// Rewrites the block and the pointers only. The balls keep giving the old starters, which is how a
// ROM whose questions and balls disagree is made. The layout is read without a check, so the ROM
// passed in must be one that can be laid out.
QByteArray withQuestionsFor(QByteArray rom, const Starters &species)
{
    const OakQuestions questions = *layOutOakQuestions(byteView(rom), releasedQuestions, species);
    rom.replace(oakQuestionsOffset, questions.block.size(), questions.block);
    for (std::size_t i = 0; i < oakQuestionPointers.size(); ++i) {
        rom[qsizetype(oakQuestionPointers[i] + 1)] = char(questions.addresses[i] & 0xFF);
        rom[qsizetype(oakQuestionPointers[i] + 2)] = char(questions.addresses[i] >> 8);
    }
    return rom;
}

} // namespace

class TestOakQuestions : public QObject
{
    Q_OBJECT

private slots:
    void retailFixture();
    void layOut_data();
    void layOut();
    void change_data();
    void change();
    void ownWords_data();
    void ownWords();
};

// The fixture holds the questions as the games ship them.
void TestOakQuestions::retailFixture()
{
    const QByteArray rom = retailRom();
    // 41 + 40 + 41 = 122 bytes: the released questions fill the block to its last byte, so longer
    // names or types soon force a short form.
    QCOMPARE(retailQuestions.size(), oakQuestionsEnd - oakQuestionsOffset);
    QCOMPARE(block(rom).toHex(), retailQuestions.toHex());
    QCOMPARE(pointerAddresses(rom), QByteArray(retailAddresses));
    // The command 17, the address 4E06 with its low byte first, and the bank 25. The rows of
    // change_data() break these parts one at a time.
    QCOMPARE(rom.mid(oakQuestionPointers[0], 4).toHex(), QByteArray("17064e25"));
    QVERIFY(oakQuestionsInPlace(byteView(rom), releasedQuestions, Starters{0xB0, 0xB1, 0x99}));
}

void TestOakQuestions::layOut_data()
{
    QTest::addColumn<Starters>("species");
    QTest::addColumn<QByteArray>("questions"); // before the filling
    QTest::addColumn<QByteArray>("addresses");

    QTest::newRow("as released") << Starters{0xB0, 0xB1, 0x99} << retailQuestions << QByteArray(retailAddresses);
    // 42 + 40 + 37 bytes: all three in full.
    QTest::newRow("Pikachu, Rattata, Mew")
        << Starters{0x54, 0xA5, 0x15}
        << gameText("So! You want the|electric #MON,^PIKACHU?$") + gameText("So! You want the|normal #MON,^RATTATA?$")
            + gameText("So! You want the|psychic #MON,^MEW?$")
        << QByteArray("064E 304E 584E");
    // In full 45 + 44 + 42 = 131 bytes: the longest, the first, is made short.
    QTest::newRow("Hitmonchan, Electrode, Alakazam")
        << Starters{0x2C, 0x8D, 0x95}
        << gameText("So! You want|HITMONCHAN?$") + gameText("So! You want the|electric #MON,^ELECTRODE?$")
            + gameText("So! You want the|psychic #MON,^ALAKAZAM?$")
        << QByteArray("064E 204E 4C4E");
    // Equal full forms: the earliest gives way.
    QTest::newRow("three of the longest")
        << Starters{0x2C, 0x2C, 0x2C}
        << gameText("So! You want|HITMONCHAN?$") + gameText("So! You want the|fighting #MON,^HITMONCHAN?$")
            + gameText("So! You want the|fighting #MON,^HITMONCHAN?$")
        << QByteArray("064E 204E 4D4E");
    // In full 45 + 44 + 45 = 134 bytes, and 26 + 44 + 45 = 115 still fits:
    // only the first is made short.
    QTest::newRow("longest last, tie first")
        << Starters{0x2C, 0x8D, 0x2C}
        << gameText("So! You want|HITMONCHAN?$") + gameText("So! You want the|electric #MON,^ELECTRODE?$")
            + gameText("So! You want the|fighting #MON,^HITMONCHAN?$")
        << QByteArray("064E 204E 4C4E");
    // The name is given as raw bytes. gameText puts one byte in front of a text, and mid(1)
    // removes it from the second piece so that both join into one question. No type is named, and
    // the short form of 26 bytes puts the next question at 4E20.
    QTest::newRow("a glitch number, no Pokémon")
        << Starters{0x1F, 0xB1, 0x99}
        << gameText("So! You want|") + QByteArray::fromHex("8c889292888d868d8ee8") + gameText("?$").mid(1)
            + gameText("So! You want the|water #MON,^SQUIRTLE?$") + gameText("So! You want the|plant #MON,^BULBASAUR?$")
        << QByteArray("064E 204E 484E");
    // With no name to print, a fixed wording of 25 bytes takes its place, for a number above the
    // table as well as for 00. The three questions need 41 + 25 + 25 = 91 bytes, and the remaining
    // 31 are filling.
    QTest::newRow("past the name table, and 00")
        << Starters{0xB0, 0xBF, 0x00}
        << gameText("So! You want the|fire #MON,^CHARMANDER?$") + gameText("So! You want|this #MON?$")
            + gameText("So! You want|this #MON?$")
        << QByteArray("064E 2F4E 484E");
}

void TestOakQuestions::layOut()
{
    QFETCH(Starters, species);
    QFETCH(QByteArray, questions);
    QFETCH(QByteArray, addresses);

    const OakQuestions laidOut = *layOutOakQuestions(byteView(retailRom()), releasedQuestions, species);
    // The whole block is compared, filling included, so leftovers of a longer earlier text would
    // show.
    QCOMPARE(arrayOf(laidOut.block).toHex(), filled(questions).toHex());
    QCOMPARE(addressesHex(laidOut.addresses), addresses);
}

void TestOakQuestions::change_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<bool>("rewritten");

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("Red") << red << FieldTexts{"54", "A5", "15"} << true;
    QTest::newRow("Blue") << retailRom(GameVersion::Blue) << FieldTexts{"2C", "8D", "95"} << true;
    // A ROM changed once must be open to another change, even though its first question now has
    // the short form without a type.
    QTest::newRow("changed before") << patched(red, 0x2C, 0x8D, 0x95) << FieldTexts{"54", "A5", "15"} << true;
    // Here rewritten means that the block follows the layout rule. For the kept starters the rule
    // gives the released text again.
    QTest::newRow("all 0 keeps the starters") << red << FieldTexts{"0", "0", "0"} << true;
    QTest::newRow("a title of its own") << withTitle(red, "POKEMON GREEN") << FieldTexts{"54", "A5", "15"} << true;
    // The ROM ends one byte before the block does. The change of the starters still has to succeed
    // without the questions.
    QTest::newRow("too short for the block")
        << retailRom(GameVersion::Red, oakQuestionsEnd - 1) << FieldTexts{"54", "A5", "15"} << false;
    QTest::newRow("a pointer to another bank")
        << withByte(red, oakQuestionPointers[1] + 3, 0x24) << FieldTexts{"54", "A5", "15"} << false;
    QTest::newRow("a pointer that is no far text")
        << withByte(red, oakQuestionPointers[2], 0x08) << FieldTexts{"54", "A5", "15"} << false;
    // 4E80 is the first address after the block, as 4E06 + 122 bytes shows, so it is the smallest
    // overshoot.
    QTest::newRow("a pointer past the block")
        << withByte(red, oakQuestionPointers[2] + 1, 0x80) << FieldTexts{"54", "A5", "15"} << false;
    // 4E07 lies inside the block but one byte into the first question, so being within the block
    // is not enough: a pointer has to hit a question's start.
    QTest::newRow("a pointer into a question")
        << withByte(red, oakQuestionPointers[0] + 1, 0x07) << FieldTexts{"54", "A5", "15"} << false;
    // The questions say CHARMANDER, the ROM's name table another name.
    QTest::newRow("another name table") << withByte(red, speciesNamesOffset + (0xB0 - 1) * speciesNameLength, 0x83)
                                        << FieldTexts{"54", "A5", "15"} << false;
    // The questions say fire, the ROM's Pokédex number of Charmander another
    // Pokémon's, of another type.
    QTest::newRow("another Pokédex number") << withByte(red, pokedexNumbersOffset + 0xB0 - 1, 7)
                                            << FieldTexts{"54", "A5", "15"} << false;
    // GetMonName reads the names elsewhere in their bank; where it has
    // another shape, they are not found, and the questions not known.
    QByteArray movedNames = red;
    constexpr qint64 namesSize = lastSpeciesNumber * speciesNameLength;
    movedNames.replace(0x1F000, namesSize, red.mid(speciesNamesOffset, namesSize));
    // The old place is overwritten, so names read from the released offset would no longer match
    // the questions and the row would fail.
    movedNames.replace(speciesNamesOffset, namesSize, QByteArray(namesSize, char(0x80)));
    // The address inside GetMonName, low byte first: 0x7000. Bank 7 starts at 0x1C000 and is seen
    // from 0x4000, so 0x1F000 becomes 0x4000 + 0x3000.
    movedNames.replace(0x2F9E + 16, 2, QByteArray::fromHex("0070"));
    QTest::newRow("the names where GetMonName reads them") << movedNames << FieldTexts{"54", "A5", "15"} << true;
    QTest::newRow("no GetMonName") << withByte(red, 0x2F9E, 0x00) << FieldTexts{"54", "A5", "15"} << false;
    QTest::newRow("no IndexToPokedex") << withByte(red, 0x41010, 0x00) << FieldTexts{"54", "A5", "15"} << false;
    // The questions name 54, A5 and 15 while the balls still give the released three, so the block
    // cannot be taken as describing this ROM's starters.
    QTest::newRow("questions for other starters than the balls give")
        << withQuestionsFor(red, Starters{0x54, 0xA5, 0x15}) << FieldTexts{"2C", "8D", "95"} << false;
}

// The five stages change the block and its pointers as the questions' rule
// lays them out, or leave both as they were; the checksum covers them.
void TestOakQuestions::change()
{
    QFETCH(QByteArray, original);
    QFETCH(FieldTexts, texts);
    QFETCH(bool, rewritten);

    QString why;
    const QByteArray rom = changedAsFile(original, texts, &why);
    QVERIFY2(!rom.isNull(), qPrintable(why));

    // The change itself has succeeded at this point; what remains to check is that neither the
    // block nor an address in the pointers moved.
    if (!rewritten) {
        QCOMPARE(block(rom).toHex(), block(original).toHex());
        QCOMPARE(pointerAddresses(rom), pointerAddresses(original));
        return;
    }
    const RomProfile profile = profileOf(byteView(original));
    Starters species;
    // A typed "0" stands for the starter the original ROM has in that place, the rest is read as
    // hex: "A5" gives 0xA5. The cast relies on the first three values of ValueField being the
    // starters in this order.
    for (std::size_t i = 0; i < species.size(); ++i)
        species[i] = texts[i] == "0" ? *profile.keptStarter(static_cast<ValueField>(i))
                                     : quint8(std::stoul(texts[i], nullptr, 16));
    // Laid out from the original ROM, not from the changed one, so the expected text does not
    // depend on the bytes under test.
    const OakQuestions expected = *layOutOakQuestions(byteView(original), releasedQuestions, species);
    QCOMPARE(block(rom).toHex(), arrayOf(expected.block).toHex());
    QCOMPARE(pointerAddresses(rom), addressesHex(expected.addresses));
    // Comparing the whole ROM catches writes outside the block and its pointers too.
    QVERIFY(rom == patched(original, species[0], species[1], species[2]));
}

void TestOakQuestions::ownWords_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QList<QByteArray>>("questions"); // empty: left as they are

    const QByteArray red = retailRom(GameVersion::Red);
    const QList<QByteArray> released{"So! You want the|fire #MON,^CHARMANDER?$", "So! You want the|water #MON,^SQUIRTLE?$",
                                     "So! You want the|plant #MON,^BULBASAUR?$"};
    const QList<QByteArray> changed{"So! You want the|electric #MON,^PIKACHU?$", "So! You want the|normal #MON,^RATTATA?$",
                                    "So! You want the|psychic #MON,^MEW?$"};
    // Only the opening words differ from the released text. They have to come through unchanged,
    // while the name and the type are replaced.
    QList<QByteArray> otherFirstLine = released;
    otherFirstLine[0] = "S!! You want the|fire #MON,^CHARMANDER?$";
    QList<QByteArray> otherFirstLineChanged = changed;
    otherFirstLineChanged[0] = "S!! You want the|electric #MON,^PIKACHU?$";
    QTest::newRow("another first line") << withQuestions(red, otherFirstLine) << FieldTexts{"54", "A5", "15"}
                                        << otherFirstLineChanged;
    // The new names follow the way the old ones are written: Charmander becomes Pikachu, not
    // PIKACHU.
    QTest::newRow("names with a capital first")
        << withQuestions(red, {"So! You want the|fire #MON,^Charmander?$", "So! You want the|water #MON,^Squirtle?$",
                               "So! You want the|plant #MON,^Bulbasaur?$"})
        << FieldTexts{"54", "A5", "15"}
        << QList<QByteArray>{"So! You want the|electric #MON,^Pikachu?$", "So! You want the|normal #MON,^Rattata?$",
                             "So! You want the|psychic #MON,^Mew?$"};
    // These questions say GRASS where the released ones say plant, so the new types are expected
    // in the ROM's own names as well. The second starter is kept with "0", and its question stays
    // the same.
    QTest::newRow("the types by the ROM's names of them")
        << withQuestions(red, {"Take|CHARMANDER, a|FIRE #MON?$", "Take|SQUIRTLE, a|WATER #MON?$",
                               "Take|BULBASAUR, a|GRASS #MON?$"})
        << FieldTexts{"54", "0", "15"}
        << QList<QByteArray>{"Take|PIKACHU, a|ELECTRIC #MON?$", "Take|SQUIRTLE, a|WATER #MON?$",
                             "Take|MEW, a|PSYCHIC #MON?$"};
    // One question without its starter's name holds back all three: the other two are worded as
    // released and still must not change.
    QTest::newRow("a question that names its type only")
        << withQuestions(red, {"The fire #MON?$", released[1], released[2]}) << FieldTexts{"54", "A5", "15"}
        << QList<QByteArray>();
    // The name is right but the type is not, Charmander being fire, so matching the name alone
    // does not suffice.
    QTest::newRow("a question that names another type")
        << withQuestions(red, {"So! You want the|water #MON,^CHARMANDER?$", released[1], released[2]})
        << FieldTexts{"54", "A5", "15"} << QList<QByteArray>();
}

// Questions a build worded its own way name the new species and types in
// the same words, or are left as they are where they do not name the old.
void TestOakQuestions::ownWords()
{
    QFETCH(QByteArray, original);
    QFETCH(FieldTexts, texts);
    QFETCH(QList<QByteArray>, questions);

    QString why;
    const QByteArray rom = changedAsFile(original, texts, &why);
    QVERIFY2(!rom.isNull(), qPrintable(why));

    QList<QByteArray> expected;
    for (const QByteArray &question : questions)
        expected.append(gameText(question));
    // An empty list in the row stands for "unchanged", so the original's own questions become the
    // expected ones.
    QCOMPARE(questionsOf(rom), questions.isEmpty() ? questionsOf(original) : expected);
    // questionsOf reads only as far as each question's end; the block also covers the filling
    // behind them.
    if (questions.isEmpty())
        QCOMPARE(block(rom).toHex(), block(original).toHex());
}

QTEST_GUILESS_MAIN(TestOakQuestions)
#include "tst_oakquestions.moc"
