/*
 * Runs lzDecompress over short hand-written streams and compares its output, or its refusal, with
 * the expected bytes. Each row gives the stream as hex, the end and the output limit; the test
 * turns the hex into bytes, puts them behind one leading byte and passes both bounds on. In the
 * streams, the top three bits of a command byte choose the command, the low five hold the count
 * less one, and FF ends the data.
 */
#include "johto/lzdecompress.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

Bytes bytesOf(const QByteArray &hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return Bytes(raw.begin(), raw.end());
}

} // namespace

class TestLzDecompress : public QObject
{
    Q_OBJECT

private slots:
    // Each command of the game's format, and what the decompressor refuses:
    // data that ends before its FF (by the ROM's end or the end given, the
    // end of the picture's bank), a copy from outside what is written, and
    // output past the most allowed.
    void decompresses_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("most");
        QTest::addColumn<std::optional<QByteArray>>("output");
        // An empty result and a refusal are different outcomes: out("") holds an empty array,
        // while none holds nothing.
        const auto out = [](const char *hex) { return std::optional<QByteArray>(QByteArray::fromHex(hex)); };
        const std::optional<QByteArray> none;
        QTest::newRow("nothing but the end") << QByteArray("ff") << 99 << 16 << out("");
        QTest::newRow("literal bytes") << QByteArray("02aabbccff") << 99 << 16 << out("aabbcc");
        // 22 is 001 00010 in bits: command 1 with a count of 2 + 1 = 3, so 07 is written three
        // times.
        QTest::newRow("one byte repeated") << QByteArray("2207ff") << 99 << 16 << out("070707");
        QTest::newRow("two bytes in turn, an odd count") << QByteArray("420102ff") << 99 << 16 << out("010201");
        QTest::newRow("zeros") << QByteArray("61ff") << 99 << 16 << out("0000");
        // 83 copies four bytes from offset 0000 when only two are written. The copy has to go byte
        // by byte, so that its third and fourth bytes read what its first two wrote.
        QTest::newRow("a copy from the start, over what it writes") << QByteArray("01aabb830000ff") << 99 << 16
                                                                     << out("aabbaabbaabb");
        // An offset byte with its top bit set stands alone and counts back from the end: 81 means
        // 1 + 1 = 2 bytes back, at BB. Without that bit the offset takes two bytes, high byte
        // first.
        QTest::newRow("a copy counted back from the end") << QByteArray("02aabbcc8181ff") << 99 << 16 << out("aabbccbbcc");
        // Each byte is mirrored by itself: 01 becomes 80 and C0 becomes 03.
        QTest::newRow("a copy with its bits reversed") << QByteArray("0101c0a10000ff") << 99 << 16 << out("01c08003");
        // C2 starts at offset 2 and walks down: 03, 02, 01.
        QTest::newRow("a copy read backwards") << QByteArray("020102 03c20002ff") << 99 << 16 << out("010203030201");
        // E0 announces a long count: the next three bits, 000, are the command, and the last two
        // bits with the following byte give the count less one, here 3 + 1 = 4.
        QTest::newRow("a long count") << QByteArray("e003aabbccddff") << 99 << 16 << out("aabbccdd");
        QTest::newRow("a long count of command 7 copies") << QByteArray("00aafc010000ff") << 99 << 16 << out("aaaaaa");
        QTest::newRow("as much as the most") << QByteArray("6fff") << 99 << 16 << out("00000000000000000000000000000000");
        // 70 asks for 17 zeros where 16 are allowed; 6F above asks for exactly 16.
        QTest::newRow("more than the most") << QByteArray("70ff") << 99 << 16 << none;
        QTest::newRow("no end") << QByteArray("01aabb") << 99 << 16 << none;
        // The end is exclusive. The FF is the stream's third byte, at index 2, so an end of 2
        // hides it.
        QTest::newRow("the end past the end given") << QByteArray("00aaff") << 2 << 16 << none;
        QTest::newRow("a literal cut short") << QByteArray("05aa") << 99 << 16 << none;
        QTest::newRow("a long count cut short") << QByteArray("e0") << 99 << 16 << none;
        QTest::newRow("an offset cut short") << QByteArray("00aa80") << 99 << 16 << none;
        QTest::newRow("a copy from past what is written") << QByteArray("00aa810001ff") << 99 << 16 << none;
        QTest::newRow("a copy counted back past the start") << QByteArray("00aa8081ff") << 99 << 16 << none;
        // C3 wants four bytes from offset 1 downwards, but after BB and AA the start is reached.
        QTest::newRow("a copy read backwards past the start") << QByteArray("01aabbc30001ff") << 99 << 16 << none;
        QTest::newRow("no data") << QByteArray("") << 99 << 16 << none;
    }
    void decompresses()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, end);
        QFETCH(int, most);
        QFETCH(std::optional<QByteArray>, output);
        // The data lies one byte into the ROM, so that a read before it shows.
        Bytes rom{0x00};
        const Bytes stream = bytesOf(data.replace(' ', ""));
        rom.insert(rom.end(), stream.begin(), stream.end());
        // Both bounds are offsets into the ROM, hence the 1 added to each. With an end of 99 the
        // limit lies far past the last byte, so there the ROM's own size has to stop the reading.
        const std::optional<Bytes> got = lzDecompress(rom, 1, 1 + end, std::size_t(most));
        // Compared first, because output may be read below only if it holds a value whenever got
        // does.
        QCOMPARE(got.has_value(), output.has_value());
        if (got)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(got->data()), qsizetype(got->size())).toHex(), output->toHex());
    }
};

QTEST_APPLESS_MAIN(TestLzDecompress)
#include "tst_lzdecompress.moc"
