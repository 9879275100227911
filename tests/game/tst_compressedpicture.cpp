#include "game/compressedpicture.h"
#include "platform/coreedge.h"
#include "pictureencoder.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// A stream from its size byte and its bits written as 0s and 1s (spaces
// only for reading), padded with zeros to a whole byte.
QByteArray stream(quint8 size, const QByteArray &bits)
{
    QByteArray bytes(1, char(size));
    int used = 8;
    for (const char bit : bits) {
        if (bit == ' ')
            continue;
        if (used == 8) {
            bytes.append('\0');
            used = 0;
        }
        if (bit == '1')
            bytes.back() = char(bytes.back() | 0x80 >> used);
        ++used;
    }
    return bytes;
}

// The shades of a picture, decompressed or the encoder's, a line of digits a
// row.
template<typename Picture>
QStringList shadeRows(const Picture &picture)
{
    QStringList rows;
    for (int y = 0; y < picture.height * 8; ++y) {
        QString row;
        for (int x = 0; x < picture.width * 8; ++x)
            row += QChar(u'0' + picture.shade(x, y));
        rows << row;
    }
    return rows;
}

// The rows of a picture of one tile: the given ones, then rows of 0.
QStringList oneTile(QStringList rows)
{
    while (rows.size() < 8)
        rows << QStringLiteral("00000000");
    return rows;
}

PictureShades randomPicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    PictureShades picture{width, height, QByteArray(width * height * 64, '\0')};
    // Runs of one shade, as pictures have them, between single pixels.
    for (qsizetype i = 0; i < picture.shades.size();) {
        const int shade = int(random.bounded(4));
        const qsizetype run = random.bounded(2) ? 1 : random.bounded(1, 40);
        for (qsizetype j = 0; j < run && i < picture.shades.size(); ++j)
            picture.shades[i++] = char(shade);
    }
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(PictureShades)

class TestCompressedPicture : public QObject
{
    Q_OBJECT

private slots:
    void smallStreams_data();
    void smallStreams();
    void encodedAndDecoded_data();
    void encodedAndDecoded();
    void badStreams_data();
    void badStreams();
    void everyShorterStreamFails();
};

// Pictures of one tile (two where a row runs on) whose planes the stream
// gives as a few pairs in a run of zeros. Plane A holds the pair 01 at the
// start of row 0, which delta decodes to 01111111; plane B the pair 10 at
// the start of row 1, 11111111 decoded.
void TestCompressedPicture::smallStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("rows");

    // Plane A: data first, the pair 01, then zeros: 31 pairs (length 4,
    // 31 + 0). Plane B: zeros first: 1 pair (length 0, 1 + 0), the pair 10,
    // then 30 pairs (length 3, 15 + 15).
    const QByteArray planeA = "1 01 00 11110 00000";
    const QByteArray planeB = "0 0 0 10 00 1110 1111";
    const auto picture = [&](const char *order, const char *mode) {
        return stream(0x11, order + (" " + planeA) + " " + mode + " " + planeB);
    };

    QTest::newRow("both delta coded, low plane first")
        << picture("0", "0") << oneTile({"01111111", "22222222"});
    QTest::newRow("both delta coded, high plane first")
        << picture("1", "0") << oneTile({"02222222", "11111111"});
    QTest::newRow("second XOR the delta coded first, low first")
        << picture("0", "10") << oneTile({"03333333", "20000000"});
    QTest::newRow("second XOR the delta coded first, high first")
        << picture("1", "10") << oneTile({"03333333", "10000000"});
    QTest::newRow("both delta coded, second XOR first, low first")
        << picture("0", "11") << oneTile({"03333333", "22222222"});
    QTest::newRow("both delta coded, second XOR first, high first")
        << picture("1", "11") << oneTile({"03333333", "11111111"});

    // Two tiles across: pair p of a plane is in column p / 32, so the pair
    // 01 after 24 zero pairs (length 3, 15 + 9) is the last two pixels of
    // row 0 in the first column, and the delta coding runs on into the
    // second; then 39 zero pairs (length 4, 31 + 8). Plane B: 64 zero pairs
    // (length 5, 63 + 1).
    QTest::newRow("delta coding runs across columns")
        << stream(0x21, "0 0 1110 1001 01 00 11110 01000 0 0 111110 000001")
        << QStringList{"0000000111111111", "0000000000000000", "0000000000000000", "0000000000000000",
                       "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000"};
    // A run of zeros longer than what is left of a plane ends with it, as the
    // game's does: 100 pairs (length 5, 63 + 37) for 32, then plane B.
    QTest::newRow("a run past the end of a plane ends there")
        << stream(0x11, "0 0 111110 100101 0 " + planeB) << oneTile({"00000000", "22222222"});
    // The pairs go down the rows before they move right: pixels 0 and 1 of
    // rows 0 to 7, then pixels 2 and 3. Plane A is all zeros (length 4,
    // 31 + 1), and the second plane XOR it shows as read: the pairs 10 and
    // 01, 6 zero pairs (length 1, 3 + 3), the pair 11, 23 zero pairs
    // (length 3, 15 + 8).
    QTest::newRow("pairs go down the rows first")
        << stream(0x11, "0 0 11110 00001 10 1 10 01 00 10 11 11 00 1110 1000")
        << oneTile({"20220000", "02000000"});
}

void TestCompressedPicture::smallStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, rows);

    const std::optional<UncompressedPicture> picture = uncompressPicture(byteView(stream));
    QVERIFY(picture);
    QCOMPARE(shadeRows(*picture), rows);
}

void TestCompressedPicture::encodedAndDecoded_data()
{
    QTest::addColumn<PictureShades>("picture");
    QTest::addColumn<int>("coding");
    QTest::addColumn<bool>("highFirst");

    const struct
    {
        const char *name;
        int width;
        int height;
    } sizes[] = {{"1 x 1", 1, 1}, {"5 x 5", 5, 5}, {"7 x 7", 7, 7}, {"3 wide, 6 high", 3, 6}, {"7 wide, 2 high", 7, 2}};
    for (const auto &size : sizes) {
        for (const int coding : {0, 1, 2}) {
            for (const bool highFirst : {false, true}) {
                const quint32 seed = quint32(size.width * 100 + size.height * 10 + coding * 2 + highFirst);
                QTest::addRow("%s, coding %d, %s first", size.name, coding, highFirst ? "high" : "low")
                    << randomPicture(size.width, size.height, seed) << coding << highFirst;
            }
        }
    }
    const PictureShades blank{7, 7, QByteArray(7 * 7 * 64, '\0')};
    QTest::newRow("all zeros") << blank << 0 << false;
    QTest::newRow("all dark") << PictureShades{4, 4, QByteArray(4 * 4 * 64, '\3')} << 2 << true;
}

// A picture compressed by the test's own encoder comes back as it was.
void TestCompressedPicture::encodedAndDecoded()
{
    QFETCH(PictureShades, picture);
    QFETCH(int, coding);
    QFETCH(bool, highFirst);

    const std::optional<UncompressedPicture> decoded =
        uncompressPicture(byteView(compressPicture(picture, PlaneCoding(coding), highFirst)));
    QVERIFY(decoded);
    QCOMPARE(decoded->width, picture.width);
    QCOMPARE(decoded->height, picture.height);
    QCOMPARE(shadeRows(*decoded), shadeRows(picture));
}

void TestCompressedPicture::badStreams_data()
{
    QTest::addColumn<QByteArray>("stream");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("the size alone") << QByteArray("\x55", 1);
    QTest::newRow("width 0") << stream(0x05, "0 0 111110 100101 0 0 0 111110 100101");
    QTest::newRow("height 0") << stream(0x50, "0 0 111110 100101 0 0 0 111110 100101");
    QTest::newRow("width 8") << stream(0x81, "0 0 111110 100101 0 0 0 111110 100101");
    QTest::newRow("height 8") << stream(0x18, "0 0 111110 100101 0 0 0 111110 100101");
    QTest::newRow("15 by 15") << stream(0xFF, "0 0 111110 100101 0 0 0 111110 100101");
    // The game's table of counts has 16 lengths; a 17th one would read past it.
    QTest::newRow("a count longer than the table") << stream(0x11, "0 0 1111111111111111 0 00000000000000000");
    QTest::newRow("the second plane missing") << stream(0x11, "0 0 111110 100101");
    QTest::newRow("a plane cut short") << stream(0x11, "1 01 10 11 01 10 11 01");
}

// A stream that is cut short or breaks the game's limits gives no picture.
void TestCompressedPicture::badStreams()
{
    QFETCH(QByteArray, stream);
    QVERIFY(!uncompressPicture(byteView(stream)));
}

void TestCompressedPicture::everyShorterStreamFails()
{
    const QByteArray whole = compressPicture(randomPicture(6, 6, 1), PlaneCoding::BothDeltaSecondXor, true);
    QVERIFY(uncompressPicture(byteView(whole)));
    for (qsizetype length = 0; length < whole.size(); ++length)
        QVERIFY2(!uncompressPicture(byteView(whole.first(length))), qPrintable(QString::number(length)));
}

QTEST_GUILESS_MAIN(TestCompressedPicture)
#include "tst_compressedpicture.moc"
