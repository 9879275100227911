/*
 * Checks how a ROM is recognised before it is patched. startersOf must find the three starters
 * only where the places that hold them agree, whatever the species are, and must give nothing for
 * images that are too short or hold other bytes. The second test loads files around the size limit
 * and checks that a refused file leaves the document as it was.
 */
#include "patch/romcheck.h"
#include "patch/startertable.h"
#include "platform/hexdocument.h"
#include "romfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Lets "no starters" be a value in a data table.
Q_DECLARE_METATYPE(std::optional<Starters>)

class TestRomCheck : public QObject
{
    Q_OBJECT

private slots:
    void starters_data();
    void starters();
    void sizeLimit_data();
    void sizeLimit();
};

void TestRomCheck::starters_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<std::optional<Starters>>("starters");

    QByteArray disagreeing = retailRom();
    // This place now says 0xB1 while the others for the same starter still say 0xB0, and one such
    // difference is enough for no result.
    disagreeing[starterPatchTable.back().offset] = char(0xB1); // the rival's last Charmander

    QTest::newRow("retail layout") << retailRom() << std::optional<Starters>(Starters{0xB0, 0xB1, 0x99});
    QTest::newRow("changed before") << patched(retailRom(), 0x54, 0xA5, 0x15)
                                    << std::optional<Starters>(Starters{0x54, 0xA5, 0x15});
    QTest::newRow("one starter everywhere") << patched(retailRom(), 0x99, 0x99, 0x99)
                                            << std::optional<Starters>(Starters{0x99, 0x99, 0x99});
    QTest::newRow("places disagree") << disagreeing << std::optional<Starters>();
    QTest::newRow("just long enough") << retailRom(fullRomSize) << std::optional<Starters>(Starters{0xB0, 0xB1, 0x99});
    // With the row above this marks the limit: fullRomSize bytes are enough, one fewer is not.
    QTest::newRow("one byte short") << retailRom(fullRomSize).chopped(1) << std::optional<Starters>();
    QTest::newRow("random bytes") << romImage(retailRomSize) << std::optional<Starters>();
    QTest::newRow("empty") << QByteArray() << std::optional<Starters>();
}

void TestRomCheck::starters()
{
    QFETCH(QByteArray, rom);
    QFETCH(std::optional<Starters>, starters);
    QCOMPARE(startersOf(rom), starters);
}

void TestRomCheck::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("opens");

    QTest::newRow("8 MiB") << qint64(8) * 1024 * 1024 << true;
    QTest::newRow("one byte more") << qint64(8) * 1024 * 1024 + 1 << false;
    // The product is computed in 64 bits; 30 GiB would overflow an int.
    QTest::newRow("30 GiB") << qint64(30) * 1024 * 1024 * 1024 << false;
}

// A file too large for a cartridge is refused before any of it is read; the
// files are sparse, so that 30 GiB take no room.
void TestRomCheck::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, opens);

    QTemporaryDir dir;
    const QString path = dir.filePath("big.gb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (!file.resize(size))
        QSKIP("this file system cannot hold a sparse file of that size");
    file.close();

    HexDocument rom;
    QVERIFY(writeFile(dir.filePath("small.gb"), retailRom()));
    // The small ROM is loaded first, so that the checks after a refusal have earlier content and
    // an earlier file name to find unchanged.
    QVERIFY(rom.loadFromFile(dir.filePath("small.gb"), romSizeLimit()));
    QCOMPARE(rom.loadFromFile(path, romSizeLimit()), opens);
    if (opens) {
        QCOMPARE(rom.size(), size);
        return;
    }
    QCOMPARE(rom.errorString(), QStringLiteral("Could not open \"%1\": The file is too large to be a Game Boy ROM "
                                               "(more than 8 MiB)").arg(path));
    QCOMPARE(rom.bytes(), retailRom()); // the copy is kept
    QCOMPARE(rom.fileName(), dir.filePath("small.gb"));
}

QTEST_GUILESS_MAIN(TestRomCheck)
#include "tst_romcheck.moc"
