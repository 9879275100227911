#include "game/gamecharacters.h"

#include <QTest>

class TestGameCharacters : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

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
    QTest::newRow("nothing") << QByteArray() << "";
    QTest::newRow("the end-of-name byte") << QByteArray::fromHex("8f50") << QString();
    QTest::newRow("a text command") << QByteArray::fromHex("00") << QString();
    QTest::newRow("a byte between the capitals and the small letters") << QByteArray::fromHex("9e") << QString();
}

void TestGameCharacters::text()
{
    QFETCH(QByteArray, characters);
    QFETCH(QString, text);

    const std::optional<QString> read = gameCharactersText(characters);
    QCOMPARE(read.has_value(), !text.isNull());
    if (read)
        QCOMPARE(*read, text);
}

QTEST_GUILESS_MAIN(TestGameCharacters)
#include "tst_gamecharacters.moc"
