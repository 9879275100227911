/*
 * Checks ipsPatch by applying what it makes and by comparing the exact size of each patch with the
 * sum of its records, which shows how changes were joined or split. A record has a three-byte
 * offset, a two-byte length and its bytes; a counted one has a zero length, a two-byte count and
 * one value. Many rows therefore sit at a limit: the cost of one more record, the longest record
 * of 0xFFFF bytes, the offset that reads as the end marker, and 16 MiB. A second table holds pairs
 * for which ipsPatch has to throw an Error with a given message.
 */
#include "patchfile/ipspatch.h"
#include "platform/coreedge.h"

#include "platform/error.h"
#include "patchapplier.h"
#include "romfixture.h"

#include <QTest>

namespace {

// The offset whose three bytes read "EOF", and the first that a record's
// offset cannot hold.
constexpr qsizetype eofOffset = 0x454F46;
constexpr qsizetype offsetLimit = 0x1000000;

// bytes with count of them from start inverted, so that each differs.
QByteArray inverted(QByteArray bytes, qsizetype start, qsizetype count)
{
    for (qsizetype i = start; i < start + count; ++i)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

// bytes with count of them from start set to value.
QByteArray filled(QByteArray bytes, qsizetype start, qsizetype count, char value)
{
    // The replacement is as long as what it replaces, so the size stays, provided that start +
    // count lies within bytes.
    bytes.replace(start, count, QByteArray(count, value));
    return bytes;
}

} // namespace

class TestIpsPatch : public QObject
{
    Q_OBJECT

private slots:
    void appliedGivesTarget_data();
    void appliedGivesTarget();
    void refused_data();
    void refused();
};

void TestIpsPatch::appliedGivesTarget_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("size"); // of the patch: "PATCH", "EOF", 5 bytes a record and its bytes, 8 a counted one

    const QByteArray rom = romImage(0x1000);
    const QByteArray large = romImage(0x30000);
    const QByteArray pastEof = romImage(eofOffset + 0x100);
    const QByteArray pastLimit = romImage(offsetLimit + 0x10);

    QTest::newRow("nothing changed") << rom << rom << 8;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 8;
    QTest::newRow("one byte") << rom << inverted(rom, 0x100, 1) << 8 + 5 + 1;
    QTest::newRow("the first and the last byte") << rom << inverted(inverted(rom, 0, 1), 0xFFF, 1) << 8 + 2 * (5 + 1);
    // One record of 6 bytes costs 5 + 6 = 11, two records of one byte 2 * 6 = 12. A fifth equal
    // byte brings the single record level at 12.
    QTest::newRow("four equal bytes between two changes: one record")
        << rom << inverted(inverted(rom, 0x100, 1), 0x105, 1) << 8 + 5 + 6;
    QTest::newRow("five equal bytes between two changes: two records")
        << rom << inverted(inverted(rom, 0x100, 1), 0x106, 1) << 8 + 2 * (5 + 1);
    QTest::newRow("a run, counted") << rom << filled(rom, 0x200, 100, 0x50) << 8 + 8;
    QTest::newRow("a run of three, written out") << rom << filled(rom, 0x200, 3, 0x50) << 8 + 5 + 3;
    // Counted, the run takes 8 bytes; written out, 5 + 4 = 9. A run of three is level at 8.
    QTest::newRow("a run of four, counted") << rom << filled(rom, 0x200, 4, 0x50) << 8 + 8;
    // Split, this costs 15 + 8 = 23 bytes; as one record, 5 + 19 = 24. With a run of 8 both come
    // to 23.
    QTest::newRow("a run of 9 after a change, counted")
        << rom << filled(inverted(rom, 0x200, 10), 0x20A, 9, 0x50) << 8 + 5 + 10 + 8;
    QTest::newRow("a run of 8 after a change, written out")
        << rom << filled(inverted(rom, 0x200, 10), 0x20A, 8, 0x50) << 8 + 5 + 18;
    // Here the run has to pay for a further record after it: 15 + 8 + 11 = 34 against 5 + 30 = 35.
    // With a run of 13 both come to 35.
    QTest::newRow("a run of 14 inside a change, counted")
        << rom << filled(inverted(rom, 0x200, 30), 0x20A, 14, 0x50) << 8 + 5 + 10 + 8 + 5 + 6;
    QTest::newRow("a run of 13 inside a change, written out")
        << rom << filled(inverted(rom, 0x200, 30), 0x20A, 13, 0x50) << 8 + 5 + 30;
    // A length has two bytes, so 0x20000 = 2 * 0xFFFF + 2 bytes need three records.
    QTest::newRow("a change longer than a record")
        << large << inverted(large, 0x100, 0x20000) << 8 + 3 * 5 + 0x20000;
    QTest::newRow("a run longer than a record") << large << filled(large, 0x100, 0x20000, 0) << 8 + 3 * 8;

    // The record starts at 454F45 and carries the unchanged byte there as well as the changed one.
    QTest::newRow("a change at 454F46 starts a byte earlier")
        << pastEof << inverted(pastEof, eofOffset, 1) << 8 + 5 + 2;
    QTest::newRow("a change running over 454F46") << pastEof << inverted(pastEof, eofOffset - 2, 4) << 8 + 5 + 4;
    // A two-byte record from 454F45 takes in the run's first byte, and a counted one from 454F47
    // covers the other 99.
    QTest::newRow("a run at 454F46") << pastEof << filled(pastEof, eofOffset, 100, 0x50) << 8 + 5 + 2 + 8;
    // The first 0xFFFF bytes end just before 454F46. The second record steps back by one, so it
    // writes the byte at 454F45 again and holds 0x11 + 1 = 0x12 bytes.
    QTest::newRow("a long change whose second record would start at 454F46")
        << pastEof << inverted(pastEof, eofOffset - 0xFFFF, 0xFFFF + 0x11) << 8 + 5 + 0xFFFF + 5 + 0x12;
    // Only the start of a record has to fit in three bytes: this one starts at 0xFFFFFE and its
    // bytes run on past the limit.
    QTest::newRow("a change just before 16 MiB running past it")
        << pastLimit << inverted(pastLimit, offsetLimit - 2, 8) << 8 + 5 + 8;
    // A counted record would be shorter, but it would have to start at 0x1000000, so the run's 12
    // bytes are written out after the first 2.
    QTest::newRow("a run past 16 MiB inside a change that starts before it")
        << pastLimit << filled(inverted(pastLimit, offsetLimit - 2, 2), offsetLimit, 12, 0x50) << 8 + 5 + 14;

    const QByteArray head = rom.first(0x100);
    QTest::newRow("a longer target") << head << rom.first(0x180) << 8 + 5 + 0x80;
    QTest::newRow("a longer target, its new end a run") << head << head + QByteArray(0x1000, '\0') << 8 + 8;
    // Bytes past the source's end are written whatever they hold, as a record cannot refer to
    // bytes elsewhere in the file.
    QTest::newRow("a longer target, its new end as the old") << head << head + head << 8 + 5 + 0x100;
    QTest::newRow("from empty") << QByteArray() << head << 8 + 5 + 0x100;
}

// The patch, applied as emulators apply it, makes the target, in no more
// records than it needs. The applier stops at a record that starts at
// 454F46, so one there would leave bytes after "EOF" and fail the test.
void TestIpsPatch::appliedGivesTarget()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, target);
    QFETCH(int, size);

    const QByteArray patch = arrayOf(ipsPatch(byteView(source), byteView(target)));
    QString why;
    const std::optional<QByteArray> applied = applyIpsPatch(source, patch, &why);
    QVERIFY2(applied, qPrintable(why));
    QVERIFY(*applied == target);
    QCOMPARE(patch.size(), size);
}

void TestIpsPatch::refused_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("error");

    const QByteArray rom = romImage(0x1000);
    const QByteArray pastLimit = romImage(offsetLimit + 0x10000);
    const QString shorter = QStringLiteral("An IPS patch cannot make a file shorter");
    const QString tooFar = QStringLiteral("An IPS patch cannot change a file at 16 MiB or beyond");

    QTest::newRow("a shorter target") << rom << rom.first(0xFFF) << shorter;
    QTest::newRow("an empty target") << rom << QByteArray() << shorter;
    QTest::newRow("a change at 16 MiB") << pastLimit << inverted(pastLimit, offsetLimit, 1) << tooFar;
    // The one new byte lies at offset 0x1000000, the first that is out of reach.
    QTest::newRow("a longer target past 16 MiB") << romImage(offsetLimit) << romImage(offsetLimit + 1) << tooFar;
    // A first record of 0xFFFF bytes leaves one byte over, at 0x100FEFF, where no record can
    // start.
    QTest::newRow("a change from before 16 MiB that needs a second record past it")
        << pastLimit << inverted(pastLimit, offsetLimit - 0x100, 0x10000) << tooFar;
}

void TestIpsPatch::refused()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, target);
    QFETCH(QString, error);

    try {
        ipsPatch(byteView(source), byteView(target));
        QFAIL("the patch was made");
    } catch (const Error &refusal) {
        QCOMPARE(errorMessage(refusal), error);
    }
}

QTEST_GUILESS_MAIN(TestIpsPatch)
#include "tst_ipspatch.moc"
