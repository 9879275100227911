#include "bytes/workingcopy.h"

#include <QTest>

// A snapshot keeps the bytes as they were when it was taken, however the
// copy is written to after it; and the copy's writes go on as before.
class TestWorkingCopy : public QObject
{
    Q_OBJECT

private slots:
    void snapshotsKeepTheirBytes();
};

void TestWorkingCopy::snapshotsKeepTheirBytes()
{
    WorkingCopy copy(Bytes{0x10, 0x20, 0x30});
    const auto write = [&](std::int64_t offset, std::uint8_t value) {
        copy.setSelStart(offset);
        copy.setSelEnd(offset);
        copy.replaceSelection(value);
    };
    const std::shared_ptr<const Bytes> first = copy.snapshot();
    write(1, 0x21);
    const std::shared_ptr<const Bytes> second = copy.snapshot();
    write(2, 0x31);
    write(0, 0x11);

    QVERIFY(*first == (Bytes{0x10, 0x20, 0x30}));
    QVERIFY(*second == (Bytes{0x10, 0x21, 0x30}));
    QVERIFY(copy.bytes() == (Bytes{0x11, 0x21, 0x31}));
}

QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"
