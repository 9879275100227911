/*
 * Checks when six bytes inside two pictures count as overwritten by an older table's starters.
 * Each row starts from one image holding both pictures and those starters, then spoils a single
 * condition: a byte's value, a picture's place or size, or the length of the ROM. One failed
 * condition is enough for the answer to be no.
 */
#include "game/gametables.h"
#include "platform/coreedge.h"
#include "starters/picturerepair.h"
#include "starters/startertable.h"
#include "picturefixture.h"
#include "romfixture.h"

#include <QTest>

namespace {

const Starters pikachuRattataMew{0x54, 0xA5, 0x15};

// The six bytes as the older table left them for the given starters.
QByteArray withOlderTableBytes(QByteArray rom, const Starters &starters)
{
    // The field of each entry serves as the index into the starters, so the entries decide which
    // starter goes where.
    for (const PictureByte &byte : overwrittenPictureBytes)
        rom[qsizetype(byte.offset)] = char(starters[static_cast<std::size_t>(byte.field)]);
    return rom;
}

} // namespace

class TestPictureRepair : public QObject
{
    Q_OBJECT

private slots:
    void overwritten_data();
    void overwritten();
};

void TestPictureRepair::overwritten_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<bool>("overwritten");

    const QByteArray laid = withPicturesOverTheirOverwrittenBytes(retailRom());
    const QByteArray older = withOlderTableBytes(laid, pikachuRattataMew);
    // Base data is ordered by Pokédex number counted from 1, so number 92 stands behind 91
    // entries.
    const qint64 gastlyBaseData = baseDataOffset + (92 - 1) * baseDataLength;
    QTest::newRow("the older table's starters in both pictures") << older << true;
    QTest::newRow("the pictures' own bytes") << laid << false;
    QTest::newRow("one byte another starter") << [&] {
        QByteArray rom = older;
        rom[qsizetype(overwrittenPictureBytes[4].offset)] = char(0x99);
        return rom;
    }() << false;
    // Nothing says that those bytes are the pictures'.
    QTest::newRow("the pictures elsewhere") << withOlderTableBytes(retailRom(), pikachuRattataMew) << false;
    QTest::newRow("Gastly's picture starting after its first byte") << [&] {
        QByteArray rom = older;
        // The picture now begins one byte behind the first of Gastly's three bytes, which it
        // therefore no longer reads. The address is stored with its low byte first.
        const quint16 after = bankAddress(overwrittenPictureBytes[3].offset + 1);
        rom[gastlyBaseData + frontPictureInBaseData] = char(after & 0xFF);
        rom[gastlyBaseData + frontPictureInBaseData + 1] = char(after >> 8);
        return rom;
    }() << false;
    QTest::newRow("Gastly's picture of another size") << [&] {
        QByteArray rom = older;
        rom[gastlyBaseData + pictureSizeInBaseData] = char(0x55);
        return rom;
    }() << false;
    // The image ends right before the last of the six bytes; the other five are still there.
    QTest::newRow("too short for Gastly's bytes") << older.first(overwrittenPictureBytes[5].offset) << false;
}

// Only bytes that hold the older table's starters and that the two pictures
// read, whole again with their own bytes, are theirs to get back.
void TestPictureRepair::overwritten()
{
    QFETCH(QByteArray, rom);
    QFETCH(bool, overwritten);

    QCOMPARE(picturesOverwritten(byteView(rom), pikachuRattataMew), overwritten);
}

QTEST_GUILESS_MAIN(TestPictureRepair)
#include "tst_picturerepair.moc"
