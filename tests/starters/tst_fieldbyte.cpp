/*
 * Feeds texts as typed into a hexadecimal field to the free function fieldByte and checks which
 * byte, if any, comes out.
 */
#include "platform/coreedge.h"
#include "starters/fieldbyte.h"

#include <QTest>

class TestFieldByte : public QObject
{
    Q_OBJECT

private slots:
    void fieldByte_data();
    void fieldByte();
};

void TestFieldByte::fieldByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("byte"); // -1: nothing is written

    QTest::newRow("initial text") << "0" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("sign only") << "+" << -1;
    QTest::newRow("two digits") << "B0" << 0xB0;
    QTest::newRow("lower case") << "b0" << 0xB0;
    QTest::newRow("with plus") << "+B0" << 0xB0;
    QTest::newRow("with minus") << "-99" << 0x99;
    // Two zeros give the byte 00, while a single 0 gives none, so the number of digits matters as
    // well as their value.
    QTest::newRow("zero byte") << "00" << 0x00;
    QTest::newRow("lone 1") << "1" << 0x01;
    QTest::newRow("lone F") << "F" << 0x0F;
    QTest::newRow("lone f with sign") << "-f" << 0x0F;
    QTest::newRow("three digits") << "1A5" << 0x1A;
    QTest::newRow("two bytes") << "1234" << -1;
}

void TestFieldByte::fieldByte()
{
    QFETCH(QString, text);
    QFETCH(int, byte);
    // The leading :: reaches the free function, which the slot of the same name hides inside the
    // class.
    const std::optional<quint8> value = ::fieldByte(coreText(text));
    QCOMPARE(value ? int(*value) : -1, byte);
}

QTEST_GUILESS_MAIN(TestFieldByte)
#include "tst_fieldbyte.moc"
