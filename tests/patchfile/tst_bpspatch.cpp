/*
 * Checks bpsPatch by applying the patches it makes with a separate applier and comparing the
 * outcome with the target. The CRC-32 tests are declared first, as Qt Test runs slots in that
 * order and the later tests take their expected checksums from bitwiseCrc32. A _data slot fills a
 * table, and the slot of the same name then runs once per row. The rows derive their arrays from
 * romImage, change a stretch of it with inverted, and give either a bound for the patch's size or
 * the reason for a refusal.
 */
#include "patchfile/bpspatch.h"
#include "patchfile/crc32.h"
#include "platform/coreedge.h"

#include "patchapplier.h"
#include "romfixture.h"

#include <QTest>

namespace {

// bytes with count of them from start inverted, so that each differs.
QByteArray inverted(QByteArray bytes, qsizetype start, qsizetype count)
{
    // start + count must not pass the end of bytes. The parameter is a copy, so the caller's array
    // stays as it was.
    for (qsizetype i = start; i < start + count; ++i)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

quint32 littleEndian(QByteArrayView bytes)
{
    // Each byte goes through quint8 first: a char of 0x80 or more may be negative, and widening it
    // directly would set all the higher bits.
    return quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 | quint32(quint8(bytes[2])) << 16 |
           quint32(quint8(bytes[3])) << 24;
}

} // namespace

class TestBpsPatch : public QObject
{
    Q_OBJECT

private slots:
    void crc32_data();
    void crc32();
    void appliedGivesTarget_data();
    void appliedGivesTarget();
    void refusedForAnotherSource_data();
    void refusedForAnotherSource();
};

void TestBpsPatch::crc32_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("crc");

    QTest::newRow("nothing") << QByteArray() << 0u;
    QTest::newRow("the check value") << QByteArray("123456789") << 0xCBF43926u;
    QTest::newRow("a sentence") << QByteArray("The quick brown fox jumps over the lazy dog") << 0x414FA339u;
    // The expected value comes from bitwiseCrc32, so this row checks that two implementations
    // agree rather than a known constant.
    QTest::newRow("every byte value") << romImage(0x10000) << bitwiseCrc32(romImage(0x10000));
}

void TestBpsPatch::crc32()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, crc);
    // The :: is needed, because inside the class crc32 names the test slot.
    QCOMPARE(::crc32(byteView(bytes)), crc);
    QCOMPARE(bitwiseCrc32(bytes), ::crc32(byteView(bytes))); // the applier's own, which the tests below rely on
}

void TestBpsPatch::appliedGivesTarget_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("maxSize"); // of the patch

    const QByteArray rom = romImage(0x1000);
    const QByteArray head = rom.first(0x100);
    const QByteArray pastEof = romImage(0x454F46 + 0x100);

    // "BPS1", three sizes, a SourceRead, and the checksums.
    QTest::newRow("nothing changed") << rom << rom << 4 + 2 + 2 + 1 + 2 + 12;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << 4 + 3 + 12;
    // Then a TargetRead with its byte, and a SourceRead for the rest.
    QTest::newRow("one byte") << rom << inverted(rom, 0x100, 1) << 4 + 5 + 2 + 2 + 2 + 12;
    QTest::newRow("the first and the last byte") << rom << inverted(inverted(rom, 0, 1), 0xFFF, 1)
                                                 << 4 + 5 + 2 + 2 + 2 + 12;
    // One TargetRead over all three bytes takes 1 + 3 = 4 bytes; two of them parted by a
    // SourceRead would take 2 + 1 + 2 = 5.
    QTest::newRow("two changes parted by one equal byte")
        << rom << inverted(inverted(rom, 0x100, 1), 0x102, 1) << 4 + 5 + 2 + 4 + 2 + 12;
    QTest::newRow("a run") << rom << rom.first(0x200) + QByteArray(100, 0x50) + rom.sliced(0x264) << 4 + 5 + 2 + 2 + 100 + 2 + 12;
    QTest::newRow("a long change") << pastEof << inverted(pastEof, 0x100, 0x20000) << 0x20000 + 40;
    QTest::newRow("a change at 454F46") << pastEof << inverted(pastEof, 0x454F46, 1) << 40;

    QTest::newRow("a longer target") << head << rom.first(0x180) << 0x80 + 30;
    // From the change at 0xF0 to the new end at 0x180 there are 0x90 bytes.
    QTest::newRow("a longer target, changed before the old end")
        << head << inverted(rom.first(0x180), 0xF0, 1) << 0x90 + 30;
    QTest::newRow("a shorter target") << rom << rom.first(0x100) << 30;
    QTest::newRow("a shorter target, changed") << rom << inverted(rom.first(0x100), 0x80, 1) << 30;
    QTest::newRow("to empty") << rom << QByteArray() << 30;
    QTest::newRow("from empty") << QByteArray() << head << 0x100 + 30;
}

// The patch, applied as emulators apply it, makes the target, and carries the
// CRC-32 of the source, of the target and of itself.
void TestBpsPatch::appliedGivesTarget()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, target);
    QFETCH(int, maxSize);

    const QByteArray patch = arrayOf(bpsPatch(byteView(source), byteView(target)));
    QString why;
    const std::optional<QByteArray> applied = applyBpsPatch(source, patch, &why);
    // A failure leaves the test here, so applied holds a value when it is dereferenced below.
    QVERIFY2(applied, qPrintable(why));
    QVERIFY(*applied == target);
    // maxSize is an upper bound; a smaller patch passes too.
    QVERIFY2(patch.size() <= maxSize, qPrintable(QString::number(patch.size())));

    const QByteArrayView checksums = QByteArrayView(patch).last(12);
    QCOMPARE(littleEndian(checksums.sliced(0, 4)), bitwiseCrc32(source));
    QCOMPARE(littleEndian(checksums.sliced(4, 4)), bitwiseCrc32(target));
    // The patch's own CRC-32 covers everything before it, the other two checksums included.
    QCOMPARE(littleEndian(checksums.sliced(8, 4)), bitwiseCrc32(QByteArrayView(patch).chopped(4)));
}

void TestBpsPatch::refusedForAnotherSource_data()
{
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QString>("reason");

    const QByteArray rom = romImage(0x1000);
    QTest::newRow("one byte differs") << inverted(rom, 0x800, 1) << "made for another file (its CRC-32 is not the source's)";
    // This is the very target of the patch: it differs from the source just in the four bytes that
    // the patch replaces.
    QTest::newRow("the changed file, patched again") << inverted(rom, 0x100, 4) << "made for another file (its CRC-32 is not the source's)";
    // The reason expected here is the length, 0x1000 + 1 = 4097, and not the checksum, which
    // differs as well.
    QTest::newRow("a byte longer") << rom + 'x' << "made for a file of 4096 bytes, not 4097";
}

// An emulator refuses the patch for any file but the one it was made from,
// even where the bytes it reads from the source are the same.
void TestBpsPatch::refusedForAnotherSource()
{
    QFETCH(QByteArray, other);
    QFETCH(QString, reason);

    const QByteArray rom = romImage(0x1000);
    const QByteArray patch = arrayOf(bpsPatch(byteView(rom), byteView(inverted(rom, 0x100, 4))));
    QString why;
    QVERIFY(!applyBpsPatch(other, patch, &why));
    QCOMPARE(why, reason);
}

QTEST_GUILESS_MAIN(TestBpsPatch)
#include "tst_bpspatch.moc"
