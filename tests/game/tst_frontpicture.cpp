/*
 * Tests how a species' front picture is found, decoded, coloured and set in its frame, against a
 * ROM built by the fixture. The small tests take one step at a time: the choice of bank, the
 * conversion of colours, the place in the frame. The later ones run frontPicture over the whole
 * path, from the tables findGameTables reports to the finished shades. The failing cases change or
 * cut a copy of the ROM, so that one thing is wrong at a time, and expect no picture at all.
 */
#include "game/frontpicture.h"
#include "game/gametables.h"
#include "game/species.h"
#include "game/speciesfacts.h"
#include "platform/coreedge.h"
#include "picturefixture.h"
#include "romfixture.h"

#include <QTest>

namespace {

// Where the base data of a Pokédex number lies.
qint64 baseDataAt(int dexNumber)
{
    // The entries are of equal length and begin with number 1, so Pikachu, 25, lies 24 entries in.
    // Mew has to be asked for first, as its entry is not in that row.
    return dexNumber == mewPokedexNumber ? mewBaseDataOffset : baseDataOffset + (dexNumber - 1) * baseDataLength;
}

quint16 pictureAddress(const QByteArray &rom, int dexNumber)
{
    const qint64 at = baseDataAt(dexNumber) + frontPictureInBaseData;
    // The address is stored low byte first. The casts to quint8 matter: where char is signed, a
    // byte of 0x80 or more would otherwise be widened with its sign and spoil the other half.
    return quint16(quint8(rom[at]) | quint8(rom[at + 1]) << 8);
}

void setPictureAddress(QByteArray &rom, int dexNumber, quint16 address)
{
    const qint64 at = baseDataAt(dexNumber) + frontPictureInBaseData;
    rom[at] = char(address & 0xFF);
    rom[at + 1] = char(address >> 8);
}

// A picture of width × height tiles, every pixel of the darkest shade.
UncompressedPicture darkPicture(int width, int height)
{
    // A plane holds one bit per pixel, so a tile takes 8 bytes of it and 7 × 7 tiles take 392.
    // With both bits of a pixel set its shade is 3.
    const Bytes plane(std::size_t(width * height * 8), 0xFF);
    return {width, height, plane, plane};
}

constexpr quint8 pikachu = 0x54;
constexpr int pikachuDex = 25;

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the slot of the same name. Renaming one of a pair without the other parts the test from its
// rows.
class TestFrontPicture : public QObject
{
    Q_OBJECT

private slots:
    void bank_data();
    void bank();
    void colour_data();
    void colour();
    void placement_data();
    void placement();
    void fixturePictures();
    void unreadable_data();
    void unreadable();
    void pictureAtTheEndOfItsBank();
};

void TestFrontPicture::bank_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("bank");

    // Mew and Kabutops do not follow the ranges: 15 lies below 1F and yet is in bank 01, B6 lies
    // above 99 and yet is in 0B. The rows after them stand on both sides of the limits at 1F, 4A,
    // 74 and 99.
    QTest::newRow("Mew") << 0x15 << 0x01;
    QTest::newRow("the fossil Kabutops") << 0xB6 << 0x0B;
    QTest::newRow("Rhydon, the first") << 0x01 << 0x09;
    QTest::newRow("1E, the last below 1F") << 0x1E << 0x09;
    QTest::newRow("1F") << 0x1F << 0x0A;
    QTest::newRow("49") << 0x49 << 0x0A;
    QTest::newRow("4A") << 0x4A << 0x0B;
    QTest::newRow("Pikachu (54)") << 0x54 << 0x0B;
    QTest::newRow("73") << 0x73 << 0x0B;
    QTest::newRow("74") << 0x74 << 0x0C;
    QTest::newRow("98") << 0x98 << 0x0C;
    QTest::newRow("99") << 0x99 << 0x0D;
    QTest::newRow("Charmander (B0)") << 0xB0 << 0x0D;
    QTest::newRow("BE, the last species") << 0xBE << 0x0D;
}

void TestFrontPicture::bank()
{
    QFETCH(int, species);
    QFETCH(int, bank);
    // Static, so the tables are looked up once and serve all the rows.
    static const std::optional<PictureBanks> banks = findGameTables(byteView(retailRom())).pictureBanks;
    QVERIFY(banks);
    QCOMPARE(pictureBank(*banks, quint8(species)), bank);
}

void TestFrontPicture::colour_data()
{
    QTest::addColumn<int>("sgb");
    QTest::addColumn<QList<int>>("rgb");

    QTest::newRow("black") << 0x0000 << QList<int>{0, 0, 0};
    // A full channel has to reach 255, not 248: 31 << 3 | 31 >> 2 is 248 | 7.
    QTest::newRow("white") << 0x7FFF << QList<int>{255, 255, 255};
    QTest::newRow("red in bits 0 to 4") << 0x001F << QList<int>{255, 0, 0};
    QTest::newRow("green in bits 5 to 9") << 0x03E0 << QList<int>{0, 255, 0};
    QTest::newRow("blue in bits 10 to 14") << 0x7C00 << QList<int>{0, 0, 255};
    QTest::newRow("bit 15 counts for nothing") << 0x8000 << QList<int>{0, 0, 0};
    // c << 3 | c >> 2: 1 is 8, 16 is 132, 29 is 239.
    QTest::newRow("low and middle channels") << (1 | 16 << 5 | 29 << 10) << QList<int>{8, 132, 239};
}

void TestFrontPicture::colour()
{
    QFETCH(int, sgb);
    QFETCH(QList<int>, rgb);

    const Rgb colour = sgbColour(quint16(sgb));
    // The extra parentheses keep the commas of the list from being taken as separators of macro
    // arguments.
    QCOMPARE((QList<int>{colour.red, colour.green, colour.blue}), rgb);
}

void TestFrontPicture::placement_data()
{
    QTest::addColumn<int>("width"); // in tiles
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("dark"); // where the picture shows, in pixels

    // In tiles, the left edge is (8 - width) / 2 rounded down and the top is 7 - height. For 4 × 4
    // that is 2 and 3, so the picture begins at pixel 16, 24.
    QTest::newRow("7 x 7 fills the frame") << 7 << 7 << QRect(0, 0, 56, 56);
    QTest::newRow("6 x 6: a tile in from the left, one down") << 6 << 6 << QRect(8, 8, 48, 48);
    QTest::newRow("5 x 5: a tile in, two down") << 5 << 5 << QRect(8, 16, 40, 40);
    QTest::newRow("4 x 4: two in, three down") << 4 << 4 << QRect(16, 24, 32, 32);
    QTest::newRow("1 x 1: three in, at the bottom") << 1 << 1 << QRect(24, 48, 8, 8);
    QTest::newRow("7 wide, 3 high: at the bottom") << 7 << 3 << QRect(0, 32, 56, 24);
    QTest::newRow("2 wide, 7 high: three in") << 2 << 7 << QRect(24, 0, 16, 56);
}

void TestFrontPicture::placement()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, dark);

    const FrameShades shades = placedInFrame(darkPicture(width, height));
    for (int y = 0; y < pictureFrameSize; ++y) {
        for (int x = 0; x < pictureFrameSize; ++x) {
            // The frame is stored row by row. Pixels outside the rectangle must be 0, which also
            // catches a picture that is drawn too large or twice.
            if (shades[y * pictureFrameSize + x] != (dark.contains(x, y) ? 3 : 0))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// Every Pokémon of the fixture shows its picture, in its place and colours:
// pictures in all six codings, in every bank, Mew's included.
void TestFrontPicture::fixturePictures()
{
    const QByteArray rom = retailRom();
    int shown = 0;
    for (int index = 1; index <= lastSpeciesNumber; ++index) {
        // The numbers run through the glitch species too; those have Pokédex number 0 and must
        // give no picture.
        const int dex = speciesAt(quint8(index))->dexNumber;
        const std::optional<FrontPicture> picture = frontPicture(byteView(rom), findGameTables(byteView(rom)), quint8(index));
        QCOMPARE(picture.has_value(), dex != 0);
        if (!picture)
            continue;
        QVERIFY2(picture->shades == fixtureFrame(dex), speciesAt(quint8(index))->name.c_str());
        QVERIFY(picture->colours == fixtureColours(dex));
        ++shown;
    }
    // Guards the loop itself: if the species table gave 0 throughout, the comparisons above would
    // hold without one picture being looked at.
    QCOMPARE(shown, 151);
}

void TestFrontPicture::unreadable_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("species");

    const QByteArray rom = retailRom();
    const qint64 pikachuData = baseDataAt(pikachuDex);
    // Pikachu's number, 54, falls in the range 4A to 73, hence bank 0B.
    const qint64 stream = romOffset(0x0B, pictureAddress(rom, pikachuDex));
    // The ROM is taken by value, so a row changes its own copy and the original stays as it was
    // for the next.
    const auto with = [](QByteArray changed, qint64 offset, int byte) {
        changed[offset] = char(byte);
        return changed;
    };
    const auto addressed = [&](quint16 address) {
        QByteArray changed = rom;
        setPictureAddress(changed, pikachuDex, address);
        return changed;
    };

    QTest::newRow("00") << rom << 0x00;
    QTest::newRow("a glitch number") << rom << 0x1F;
    QTest::newRow("past the species") << rom << 0xBF;
    // The table of Pokédex numbers begins with species 1, hence the - 1; the palette numbers
    // further down are indexed by the Pokédex number itself.
    QTest::newRow("Pokédex number 152") << with(rom, pokedexNumbersOffset + pikachu - 1, 152) << int(pikachu);
    // A switched bank is seen at 0x4000 to 0x7FFF; these two addresses are the nearest ones
    // outside.
    QTest::newRow("an address below its bank") << addressed(0x3FFF) << int(pikachu);
    QTest::newRow("an address past its bank") << addressed(0x8000) << int(pikachu);
    // Pikachu's picture in the fixture is 6 × 6 tiles.
    const qint64 size = pikachuData + pictureSizeInBaseData;
    // The size stands in the base data and again at the start of the stream, and the two must
    // agree. The row with 8 in both shows that agreement is not enough, since the frame holds 7
    // tiles each way.
    QTest::newRow("a size of 0 in the base data") << with(rom, size, 0x00) << int(pikachu);
    QTest::newRow("a smaller size in the base data") << with(rom, size, 0x55) << int(pikachu);
    QTest::newRow("a wider one") << with(rom, size, 0x67) << int(pikachu);
    QTest::newRow("a size of 0 in the stream") << with(rom, stream, 0x00) << int(pikachu);
    QTest::newRow("a size of 8 in both") << with(with(rom, stream, 0x88), size, 0x88) << int(pikachu);
    QTest::newRow("a palette number past the table")
        << with(rom, pokemonPaletteNumbersOffset + pikachuDex, sgbPaletteCount) << int(pikachu);
    QTest::newRow("cut inside the picture") << rom.left(stream + 10) << int(pikachu);
    QTest::newRow("cut inside the palettes") << rom.left(sgbPalettesOffset + 4) << int(pikachu);
}

void TestFrontPicture::unreadable()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, species);
    QVERIFY(!frontPicture(byteView(rom), findGameTables(byteView(rom)), quint8(species)));
}

// A picture is read within its bank only: one that ends at the bank's last
// byte shows, one that would run a byte past it does not.
void TestFrontPicture::pictureAtTheEndOfItsBank()
{
    QByteArray rom = retailRom();
    const qint64 from = romOffset(0x0B, pictureAddress(rom, pikachuDex));
    // Compressing the picture again gives the exact length of its stream. The comparison below
    // makes sure these are the bytes the ROM holds, so that moving them moves the same picture.
    const QByteArray stream =
        compressPicture(fixturePicture(pikachuDex), fixtureCoding(pikachuDex), fixtureHighPlaneFirst(pikachuDex));
    QCOMPARE(rom.mid(from, stream.size()), stream);

    // The first offset past bank 0B.
    const qint64 bankEnd = 0x0C * bankSize;
    rom.replace(bankEnd - stream.size(), stream.size(), stream);
    setPictureAddress(rom, pikachuDex, bankAddress(bankEnd - stream.size()));
    QVERIFY(frontPicture(byteView(rom), findGameTables(byteView(rom)), pikachu));
    QVERIFY(frontPicture(byteView(rom), findGameTables(byteView(rom)), pikachu)->shades == fixtureFrame(pikachuDex));

    // One byte further on, the last byte of the stream would fall into bank 0C, so it is left out.
    // The ROM itself goes on there, which makes the bank's limit the thing tested and not the end
    // of the data.
    rom.replace(bankEnd - stream.size() + 1, stream.size() - 1, stream.first(stream.size() - 1));
    setPictureAddress(rom, pikachuDex, bankAddress(bankEnd - stream.size() + 1));
    QVERIFY(!frontPicture(byteView(rom), findGameTables(byteView(rom)), pikachu));
}

// The moc file has to be included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestFrontPicture)
#include "tst_frontpicture.moc"
