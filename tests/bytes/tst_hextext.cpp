/*
 * Runs tables of text through two readings of hex: a lenient one that skips whatever is no hex
 * digit, and a strict one that says whether a field takes the text at all.
 */
#include "bytes/hextext.h"
#include "platform/coreedge.h"

#include <QTest>

class TestHexText : public QObject
{
    Q_OBJECT

private slots:
    void hexTextToBytes_data();
    void hexTextToBytes();
    void isByteFieldText_data();
    void isByteFieldText();
};

void TestHexText::hexTextToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("upper case") << "B0" << QByteArray::fromHex("B0");
    QTest::newRow("lower case") << "b1" << QByteArray::fromHex("B1");
    QTest::newRow("mixed case") << "fF" << QByteArray::fromHex("FF");
    // The sign is passed over, not applied: the byte is 99, not its negative.
    QTest::newRow("sign skipped") << "-99" << QByteArray::fromHex("99");
    QTest::newRow("plus skipped") << "+B0" << QByteArray::fromHex("B0");
    // Digits pair from the left, so 1A is a byte and the 5 without a partner is lost.
    QTest::newRow("odd digit dropped") << "1A5" << QByteArray::fromHex("1A");
    QTest::newRow("lone zero") << "0" << QByteArray();
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("no digits") << "+-xyz" << QByteArray();
    // Pairs form after the skipping, so the digits 1, 2, 3 and 4 give 12 and 34.
    QTest::newRow("pairs across separators") << "1 2-3x4" << QByteArray::fromHex("1234");
    QTest::newRow("several bytes") << "00ff7A" << QByteArray::fromHex("00FF7A");
    QTest::newRow("non-ASCII letter skipped") << QString::fromUtf8("B\u00e90") << QByteArray::fromHex("B0");
    QTest::newRow("non-ASCII digits skipped") << QString::fromUtf8("\u0663\u0664") << QByteArray();
    QTest::newRow("fullwidth letters skipped") << QString::fromUtf8("\uff21\uff22") << QByteArray();
}

void TestHexText::hexTextToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The leading :: reaches the core function, which the slot of the same name hides.
    QCOMPARE(qtBytes(::hexTextToBytes(coreText(text))).toByteArray().toHex(), bytes.toHex());
}

void TestHexText::isByteFieldText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");

    // Signs do not count towards the two digits: "+-B0-" is taken and "abe" is not. A space is
    // refused here, though the lenient reading skips it.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("two digits") << "be" << true;
    QTest::newRow("signs anywhere") << "+-B0-" << true;
    QTest::newRow("third digit") << "abe" << false;
    QTest::newRow("other letter") << "mew" << false;
    QTest::newRow("space") << "B 0" << false;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << false;
}

void TestHexText::isByteFieldText()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QCOMPARE(::isByteFieldText(coreText(text)), taken);
}

QTEST_GUILESS_MAIN(TestHexText)
#include "tst_hextext.moc"
