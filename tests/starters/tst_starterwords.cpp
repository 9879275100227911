/*
 * Checks the wording of starterDescription in two ways: against a table of texts and kept species,
 * and against the byte that writeFieldText really puts into a ROM. For the first, Qt Test runs the
 * _data slot and then the test slot once per row. The second reloads a one-byte ROM file before
 * each text, so that no write carries over to the next.
 */
#include "platform/coreedge.h"
#include "platform/hexdocument.h"
#include "starters/stages.h"
#include "starters/starterwords.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

class TestStarterWords : public QObject
{
    Q_OBJECT

private slots:
    void starterDescription_data();
    void starterDescription();
    void descriptionNamesTheWrittenByte();
};

void TestStarterWords::starterDescription_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept"); // the species the ROM holds for the starter; -1: unknown
    QTest::addColumn<QString>("description");

    QTest::newRow("initial text") << "0" << -1 << "This starter is left as it is";
    QTest::newRow("empty") << "" << -1 << "This starter is left as it is";
    QTest::newRow("initial text, Charmander kept") << "0" << 0xB0 << "This starter stays Charmander (B0)";
    // More than one byte of text counts like the initial text here: the kept species is described,
    // not the typed digits.
    QTest::newRow("two bytes, Mew kept") << "1234" << 0x15 << "This starter stays Mew (15)";
    QTest::newRow("glitch entry kept") << "0" << 0x1F << "This starter stays MissingNo. (1F)";
    QTest::newRow("no species kept") << "0" << 0xFF << "This starter stays FF, no species";
    // A typed species wins over the kept one: 99 is described although B0 is kept.
    QTest::newRow("typed, Charmander kept") << "99" << 0xB0 << "99: Bulbasaur (No. 001)";
    QTest::newRow("Charmander") << "B0" << -1 << "B0: Charmander (No. 004)";
    QTest::newRow("lower case with sign") << "+b1" << -1 << "B1: Squirtle (No. 007)";
    QTest::newRow("Bulbasaur") << "99" << -1 << "99: Bulbasaur (No. 001)";
    QTest::newRow("Mewtwo") << "83" << -1 << "83: Mewtwo (No. 150)";
    QTest::newRow("single digit") << "7" << -1 << "07: Nidoking (No. 034)";
    QTest::newRow("last species") << "BE" << -1 << "BE: Victreebel (No. 071)";
    QTest::newRow("glitch entry") << "1F" << -1 << "1F: no species (MissingNo.)";
    QTest::newRow("index 00") << "00" << -1 << "00: no species";
    QTest::newRow("past the list") << "BF" << -1 << "BF: no species";
    QTest::newRow("FF") << "ff" << -1 << "FF: no species";
}

void TestStarterWords::starterDescription()
{
    QFETCH(QString, text);
    QFETCH(int, kept);
    QFETCH(QString, description);
    // The leading :: is needed, as the slot of the same name hides the function under test. A kept
    // of -1 becomes nullopt.
    QCOMPARE(qtText(::starterDescription(coreText(text), kept < 0 ? std::nullopt : std::optional<quint8>(kept))), description);
}

// For every text a field can hold, the description names the byte that the
// write puts into the ROM, or says that nothing is written.
void TestStarterWords::descriptionNamesTheWrittenByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rom.gb");
    // With a single byte in the file, its whole content in hex is the two digits compared below.
    QVERIFY(writeFile(path, QByteArray(1, char(0x5A))));
    HexDocument rom;

    QStringList texts{"", "+", "-"};
    for (int value = 0; value <= 0xFF; ++value) {
        // The value 10 gives "a", "0a" and "+0A", so short, padded, signed, lower-case and
        // upper-case texts are all tried.
        texts << QString::number(value, 16) << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'))
              << QStringLiteral("+%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    for (const QString &text : texts) {
        QVERIFY(rom.loadFromFile(path));
        // The write is given no offset, so byte 0 is selected first.
        rom.setSelStart(0);
        rom.setSelEnd(0);
        writeFieldText(rom, coreText(text));
        const QString description = qtText(::starterDescription(coreText(text)));
        if (description.startsWith(QStringLiteral("This starter is left")))
            QCOMPARE(arrayOf(rom.bytes()), QByteArray(1, char(0x5A)));
        else
            QCOMPARE(description.left(2), arrayOf(rom.bytes()).toHex().toUpper());
    }
}

QTEST_GUILESS_MAIN(TestStarterWords)
#include "tst_starterwords.moc"
