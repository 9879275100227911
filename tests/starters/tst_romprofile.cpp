/*
 * Tests which ROMs profileOf recognises, with which starters and version, and how HexDocument
 * treats files around the size limit. The profile rows start from a released ROM or from random
 * bytes and alter the title, the length or single species bytes. They show that starters and
 * version are separate answers: the starters come from the ROM's contents, while the version also
 * needs the expected title. The size test opens files on disk, since the limit is applied while
 * loading.
 */
#include "platform/coreedge.h"
#include "platform/hexdocument.h"
#include "platform/romfile.h"
#include "starters/romprofile.h"
#include "starters/startertable.h"
#include "romfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Lets a row hold "no starters" as a value of its own. An empty optional means that the ROM is not
// recognised, which differs from starters with some particular number.
Q_DECLARE_METATYPE(std::optional<Starters>)

class TestRomProfile : public QObject
{
    Q_OBJECT

private slots:
    void profile_data();
    void profile();
    void sizeLimit_data();
    void sizeLimit();
};

void TestRomProfile::profile_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<std::optional<Starters>>("starters");
    QTest::addColumn<GameVersion>("version");

    const std::optional<Starters> retail = Starters{0xB0, 0xB1, 0x99};
    QByteArray disagreeing = retailRom();
    disagreeing[0x3A21B] = char(0xB1); // the rival's last Charmander
    QByteArray checkChanged = retailRom();
    checkChanged[0x1CC84] = char(0x54); // a check of the game, not a starter

    QTest::newRow("Red") << retailRom(GameVersion::Red) << retail << GameVersion::Red;
    QTest::newRow("Blue") << retailRom(GameVersion::Blue) << retail << GameVersion::Blue;
    QTest::newRow("other title") << withTitle(retailRom(), "POKEMON GREEN") << retail << GameVersion::Unknown;
    // 11 letters and five X make 16 bytes without padding. A title that merely begins like Red's
    // does not make the version Red, but the starters are still found.
    QTest::newRow("title without padding") << withTitle(retailRom(), "POKEMON RED" + QByteArray(5, 'X')) << retail
                                           << GameVersion::Unknown;
    QTest::newRow("changed before") << patched(retailRom(), 0x54, 0xA5, 0x15)
                                    << std::optional<Starters>(Starters{0x54, 0xA5, 0x15}) << GameVersion::Red;
    // With the same species in each place, the places can no longer be told apart by their bytes,
    // yet three starters must still be reported.
    QTest::newRow("one starter everywhere") << patched(retailRom(), 0x99, 0x99, 0x99)
                                            << std::optional<Starters>(Starters{0x99, 0x99, 0x99}) << GameVersion::Red;
    QTest::newRow("checks left as released") << checkChanged << retail << GameVersion::Red;
    // A place belongs to the starter its byte holds.
    QTest::newRow("a Squirtle for the rival's last Charmander") << disagreeing << retail << GameVersion::Red;
    // This row and the next pin the limit down to one byte: at recognisableRomSize the ROM is
    // recognised, and one byte below it neither starters nor version are given.
    QTest::newRow("just long enough") << retailRom(GameVersion::Blue, recognisableRomSize) << retail << GameVersion::Blue;
    QTest::newRow("one byte short") << retailRom(GameVersion::Blue, recognisableRomSize - 1) << std::optional<Starters>()
                                    << GameVersion::Unknown;
    QTest::newRow("random bytes") << romImage(retailRomSize) << std::optional<Starters>() << GameVersion::Unknown;
    // The right title on unknown contents must not yield a version either.
    QTest::newRow("Red's title, random bytes") << withTitle(romImage(retailRomSize), "POKEMON RED")
                                               << std::optional<Starters>() << GameVersion::Unknown;
    QTest::newRow("empty") << QByteArray() << std::optional<Starters>() << GameVersion::Unknown;
}

void TestRomProfile::profile()
{
    QFETCH(QByteArray, rom);
    QFETCH(std::optional<Starters>, starters);
    QFETCH(GameVersion, version);

    const RomProfile profile = profileOf(byteView(rom));
    QCOMPARE(profile.starters, starters);
    QCOMPARE(profile.version, version);
}

void TestRomProfile::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("opens");

    // The limit itself is still allowed: 8,388,608 bytes open, 8,388,609 do not.
    QTest::newRow("8 MiB") << qint64(8) * 1024 * 1024 << true;
    QTest::newRow("one byte more") << qint64(8) * 1024 * 1024 + 1 << false;
    // The cast comes first so that the product is worked out in 64 bits; 32,212,254,720 does not
    // fit in an int.
    QTest::newRow("30 GiB") << qint64(30) * 1024 * 1024 * 1024 << false;
}

// A file too large for a cartridge is refused before any of it is read; the
// files are sparse, so that 30 GiB take no room.
void TestRomProfile::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, opens);

    QTemporaryDir dir;
    const QString path = dir.filePath("big.gb");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Not each file system can make such a file, and that says nothing about the loader, so the
    // row is skipped instead of failing.
    if (!file.resize(size))
        QSKIP("this file system cannot hold a sparse file of that size");
    file.close();

    HexDocument rom;
    QVERIFY(writeFile(dir.filePath("small.gb"), retailRom()));
    // Loaded first on purpose: the document must already hold a ROM for the checks at the end to
    // tell whether a refused file leaves it alone.
    QVERIFY(rom.loadFromFile(dir.filePath("small.gb"), romSizeLimit()));
    // The same document is used again, so a file that opens replaces the small ROM and its size.
    QCOMPARE(rom.loadFromFile(path, romSizeLimit()), opens);
    if (opens) {
        QCOMPARE(rom.size(), size);
        return;
    }
    // The path is expected with the platform's own separators, so the message differs between
    // systems.
    QCOMPARE(rom.errorString(), QStringLiteral("Could not open \"%1\": The file is too large to be a Game Boy ROM "
                                               "(more than 8 MiB)").arg(QDir::toNativeSeparators(path)));
    QVERIFY(arrayOf(rom.bytes()) == retailRom()); // the copy is kept
    // The name has to stay with the bytes it belongs to; taking on the refused file's name would
    // pair the kept ROM with the wrong path.
    QCOMPARE(rom.fileName(), dir.filePath("small.gb"));
}

QTEST_GUILESS_MAIN(TestRomProfile)
#include "tst_romprofile.moc"
