/*
 * Checks the line of text that describes what a starter field holds. The table fixes the wording
 * for typed texts, and the last test sets the description beside the real write: it puts each text
 * through writeFieldText on a one-byte ROM and compares the byte with the one described.
 */
#include "patch/species.h"
#include "patch/starterpatch.h"
#include "platform/hexdocument.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

class TestSpecies : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexOfTheGames();
    void starterDescription_data();
    void starterDescription();
    void descriptionNamesTheWrittenByte();
};

void TestSpecies::everyIndexOfTheGames()
{
    for (int index = 0; index <= 0xFF; ++index)
        QCOMPARE(speciesAt(quint8(index)).has_value(), index >= 0x01 && index <= 0xBE);
    QCOMPARE(speciesAt(0x99)->name, QStringLiteral("Bulbasaur"));
    QCOMPARE(speciesAt(0x03)->name, QString::fromUtf8("Nidoran\u2642"));
}

void TestSpecies::starterDescription_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

    // A single "0" means no change, but "00" below is the byte 0x00.
    QTest::newRow("initial text") << "0" << "This starter is left as it is";
    QTest::newRow("empty") << "" << "This starter is left as it is";
    QTest::newRow("Charmander") << "B0" << "B0: Charmander (No. 004)";
    QTest::newRow("lower case with sign") << "+b1" << "B1: Squirtle (No. 007)";
    QTest::newRow("Bulbasaur") << "99" << "99: Bulbasaur (No. 001)";
    QTest::newRow("Mewtwo") << "83" << "83: Mewtwo (No. 150)";
    // One digit is enough for a byte, and the description shows it with two.
    QTest::newRow("single digit") << "7" << "07: Nidoking (No. 034)";
    QTest::newRow("last species") << "BE" << "BE: Victreebel (No. 071)";
    QTest::newRow("glitch entry") << "1F" << "1F: no species (MissingNo.)";
    QTest::newRow("index 00") << "00" << "00: no species";
    QTest::newRow("past the list") << "BF" << "BF: no species";
    QTest::newRow("FF") << "ff" << "FF: no species";
}

void TestSpecies::starterDescription()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QCOMPARE(::starterDescription(text), description);
}

// For every text a field can hold, the description names the byte that the
// write puts into the ROM, or says that nothing is written.
void TestSpecies::descriptionNamesTheWrittenByte()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rom.gb");
    // The single byte 0x5A shows whether anything was written.
    QVERIFY(writeFile(path, QByteArray(1, char(0x5A))));
    HexDocument rom;

    QStringList texts{"", "+", "-"};
    for (int value = 0; value <= 0xFF; ++value) {
        // Each value comes in three forms, for 7 these are "7", "07" and "+07". Only the form with
        // the sign is in upper case, so both letter cases occur.
        texts << QString::number(value, 16) << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'))
              << QStringLiteral("+%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    for (const QString &text : texts) {
        // Loaded anew for every text, so that no earlier write is taken for this one.
        QVERIFY(rom.loadFromFile(path));
        // writeFieldText writes at the selection, here the only byte.
        rom.setSelStart(0);
        rom.setSelEnd(0);
        writeFieldText(rom, text);
        const QString description = ::starterDescription(text);
        if (description.startsWith(QStringLiteral("This starter is left")))
            QCOMPARE(rom.bytes(), QByteArray(1, char(0x5A)));
        else
            QCOMPARE(description.left(2), rom.bytes().toHex().toUpper());
    }
}

QTEST_GUILESS_MAIN(TestSpecies)
#include "tst_species.moc"
