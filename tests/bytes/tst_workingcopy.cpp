#include "bytes/workingcopy.h"

#include <QTest>

namespace {

// The bytes that viewBeforeWrites() shows.
Bytes beforeWrites(WorkingCopy &copy)
{
    Bytes seen;
    copy.viewBeforeWrites([&](ByteView bytes) { seen.assign(bytes.begin(), bytes.end()); });
    return seen;
}

} // namespace

// The copy shows its bytes as they were before its writes, the same offset
// written twice included, and keeps its writes; forgetting them makes the
// bytes as they are the ones shown.
class TestWorkingCopy : public QObject
{
    Q_OBJECT

private slots:
    void bytesBeforeWrites();
};

void TestWorkingCopy::bytesBeforeWrites()
{
    WorkingCopy copy(Bytes{0x10, 0x20, 0x30});
    QVERIFY(beforeWrites(copy) == (Bytes{0x10, 0x20, 0x30}));
    writeByte(copy, 1, 0x21);
    writeByte(copy, 1, 0x22);
    writeByte(copy, 2, 0x31);
    QVERIFY(beforeWrites(copy) == (Bytes{0x10, 0x20, 0x30}));
    QVERIFY(copy.bytes() == (Bytes{0x10, 0x22, 0x31}));

    copy.forgetWrites();
    writeByte(copy, 0, 0x11);
    QVERIFY(beforeWrites(copy) == (Bytes{0x10, 0x22, 0x31}));
    QVERIFY(copy.bytes() == (Bytes{0x11, 0x22, 0x31}));
}

QTEST_GUILESS_MAIN(TestWorkingCopy)
#include "tst_workingcopy.moc"
