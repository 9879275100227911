/*
 * Checks the game's character codes against Unicode text in both directions. One test turns bytes
 * into text, the other turns text into bytes and then reads those back, so the two conversions
 * must agree. Both also cover input that has no counterpart, for which the whole conversion gives
 * nothing rather than a part of the text.
 */
#include "game/gamecharacters.h"
#include "platform/coreedge.h"
#include "romfixture.h"

#include <QTest>

class TestGameCharacters : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void characters_data();
    void characters();
};

// The refused rows are bytes that stand for no character: the end of a name, a command, and a gap
// in the table. In the first of them a good letter comes before the bad byte, and still no text is
// returned.
void TestGameCharacters::text_data()
{
    QTest::addColumn<QByteArray>("characters");
    QTest::addColumn<QString>("text"); // null: none

    QTest::newRow("capitals") << QByteArray::fromHex("8f888a80828794") << "PIKACHU";
    QTest::newRow("small letters and a space") << QByteArray::fromHex("8ea4a37faa") << "Oed k";
    QTest::newRow("a full stop") << QByteArray::fromHex("8c91e88c888c84") << "MR.MIME";
    QTest::newRow("an apostrophe") << QByteArray::fromHex("8580918584938287e083") << "FARFETCH'D";
    QTest::newRow("gender signs") << QByteArray::fromHex("f5ef") << QString::fromUtf8("♀♂");
    QTest::newRow("digits") << QByteArray::fromHex("f6f7fefff3") << "0189/";
    QTest::newRow("marks") << QByteArray::fromHex("9a9b9cbae3e6e7f4") << QString::fromUtf8("():é-?!,");
    // One byte can become several characters: 0x54 alone gives four, so these four bytes make
    // seven.
    QTest::newRow("POKé as one character") << QByteArray::fromHex("548c8e8d") << QString::fromUtf8("POKéMON");
    QTest::newRow("nothing") << QByteArray() << "";
    QTest::newRow("the end-of-name byte") << QByteArray::fromHex("8f50") << QString();
    QTest::newRow("a text command") << QByteArray::fromHex("00") << QString();
    QTest::newRow("a byte between the capitals and the small letters") << QByteArray::fromHex("9e") << QString();
}

void TestGameCharacters::text()
{
    QFETCH(QByteArray, characters);
    QFETCH(QString, text);

    const std::optional<QString> read = textOf(gameCharactersText(byteView(characters)));
    // A null string in the row expects no result, while an empty one is still a valid text. The
    // comparison comes first, so a wrong refusal fails here.
    QCOMPARE(read.has_value(), !text.isNull());
    if (read)
        QCOMPARE(*read, text);
}

// Text is written as it is read, with "POKé" as its one character wherever
// it stands, and a character the game has not refuses the whole text.
void TestGameCharacters::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("characters"); // null: none

    QTest::newRow("a question") << "So! You want" << QByteArray::fromHex("92aee77f98aeb47fb6a0adb3");
    QTest::newRow("POKé") << QString::fromUtf8("this POKéMON") << QByteArray::fromHex("b3a7a8b27f548c8e8d");
    // With a plain e the single code does not apply, and each letter gets its own byte.
    QTest::newRow("the letters of POKé apart") << QString::fromUtf8("POKe") << QByteArray::fromHex("8f8e8aa4");
    QTest::newRow("every mark") << QString::fromUtf8("():é'-?!./,♀♂ 09") << QByteArray::fromHex("9a9b9cbae0e3e6e7e8f3f4f5ef7ff6ff");
    QTest::newRow("nothing") << "" << QByteArray("");
    // The four letters before the sign could be written, but a partial result is not allowed.
    QTest::newRow("a character the game has not") << "PIKA#" << QByteArray();
    QTest::newRow("a letter with an accent other than é") << QString::fromUtf8("Pokè") << QByteArray();
}

void TestGameCharacters::characters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, characters);

    const std::optional<QByteArray> written = optionalArrayOf(gameCharacters(coreText(text)));
    QCOMPARE(written.has_value(), !characters.isNull());
    if (!written)
        return;
    // Compared as hex so that a failure shows readable byte values.
    QCOMPARE(written->toHex(), characters.toHex());
    // Reading the bytes back must give the same text, so nothing is lost in writing. The expected
    // text is wrapped to give both sides the same type.
    QCOMPARE(textOf(gameCharactersText(byteView(*written))), std::optional<QString>(text));
}

QTEST_GUILESS_MAIN(TestGameCharacters)
#include "tst_gamecharacters.moc"
