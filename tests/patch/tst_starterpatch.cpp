/*
 * Checks the writing of the three starters into a ROM, stage by stage. The places expected of each
 * stage are listed as text, and expectedPlaces turns them into offsets and fields. The tests build
 * the image they expect from that list and compare it whole with the document, so a write in a
 * wrong place shows as well. They cover the texts that a field may hold, ROMs too short for some
 * stage, and a field that changes between two writes.
 */
#include "patch/starterpatch.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "romfixture.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where each stage writes, as offset=field (1 first, 2 second, 3 third), in
// the order the writes must happen. Stages 2 and 3 leave the pictures of
// Nidoking and Gastly alone.
const char *const expectedStages[stageCount] = {
    "1D104=2 1D10E=1 1D115=3 1D11F=2 1D126=1 1D130=3",
    "",
    "",
    "3A1E5=2 3A1E8=3 3A1EB=1 3A1F1=2 3A1F7=3 3A1FD=1",
    "3A207=2 3A211=3 3A21B=1",
};

// One byte to be written; field counts from 1, so a list of the three fields is indexed with field
// - 1.
struct Place
{
    qint64 offset;
    int field;
};

// The places of stages 1 to lastStage, in order.
QList<Place> expectedPlaces(int lastStage = stageCount)
{
    QList<Place> places;
    for (int stage = 0; stage < lastStage; ++stage) {
        // Splitting the empty text of stages 2 and 3 gives one empty item, not none, hence the
        // check that follows.
        for (const QByteArray &item : QByteArray(expectedStages[stage]).split(' ')) {
            if (item.isEmpty())
                continue;
            // "1D104=2" becomes offset 0x1D104 and field 2.
            const QList<QByteArray> parts = item.split('=');
            places.append({parts[0].toLongLong(nullptr, 16), parts[1].toInt()});
        }
    }
    return places;
}

} // namespace

class TestStarterPatch : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void stagesWriteTheirPlaces();
    void fieldTexts_data();
    void fieldTexts();
    void shortRom_data();
    void shortRom();
    void readsTheFieldAtEveryWrite();

private:
    void load(HexDocument &rom, const QByteArray &bytes);

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test and each data row, so every run starts with an empty
// directory; replacing the pointer removes the one before.
void TestStarterPatch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStarterPatch::load(HexDocument &rom, const QByteArray &bytes)
{
    const QString path = m_dir->filePath("rom.gb");
    QVERIFY(writeFile(path, bytes));
    QVERIFY2(rom.loadFromFile(path), qPrintable(rom.errorString()));
}

void TestStarterPatch::stagesWriteTheirPlaces()
{
    const QByteArray original = romImage(fullRomSize);
    HexDocument rom;
    load(rom, original);
    const FieldTexts texts{"A1", "B2", "C3"};

    // The stages share one document, so after each of them the places of all stages up to it must
    // be filled. The three texts are 0x11 apart, and field 3 is expected as 0xA1 + 0x22 = 0xC3.
    for (int stage = 1; stage <= stageCount; ++stage) {
        performStage(stage, rom, texts);

        QByteArray expected = original;
        for (const Place &place : expectedPlaces(stage))
            expected[place.offset] = char(0xA1 + 0x11 * (place.field - 1));
        QCOMPARE(rom.size(), original.size());
        QVERIFY2(rom.bytes() == expected, qPrintable(QStringLiteral("after stage %1").arg(stage)));
    }
}

void TestStarterPatch::fieldTexts_data()
{
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QList<int>>("bytes"); // per field; -1: left as it was

    QTest::newRow("two digits") << FieldTexts{"B0", "b1", "+99"} << QList<int>{0xB0, 0xB1, 0x99};
    QTest::newRow("initial texts") << FieldTexts{"0", "0", "0"} << QList<int>{-1, -1, -1};
    // One digit counts as a byte, except for "0", which leaves the place alone.
    QTest::newRow("single digits") << FieldTexts{"1", "f", "0"} << QList<int>{0x01, 0x0F, -1};
    QTest::newRow("no byte or two") << FieldTexts{"", "+", "1234"} << QList<int>{-1, -1, -1};
}

void TestStarterPatch::fieldTexts()
{
    QFETCH(FieldTexts, texts);
    QFETCH(QList<int>, bytes);

    const QByteArray original = romImage(fullRomSize);
    HexDocument rom;
    load(rom, original);
    for (int stage = 1; stage <= stageCount; ++stage)
        performStage(stage, rom, texts);

    QByteArray expected = original;
    for (const Place &place : expectedPlaces()) {
        if (const int byte = bytes[place.field - 1]; byte >= 0)
            expected[place.offset] = char(byte);
    }
    QVERIFY(rom.bytes() == expected);
}

void TestStarterPatch::shortRom_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("failingStage"); // 0: none fails

    QTest::newRow("empty") << qint64(0) << 1;
    QTest::newRow("0x1D104 bytes") << qint64(0x1D104) << 1;
    // The first write, at 0x1D104, just fits and the second, at 0x1D10E, does not: stage 1 fails
    // with one byte changed.
    QTest::newRow("0x1D105 bytes") << qint64(0x1D105) << 1;
    // 0x20000 bytes hold every place of stage 1, stages 2 and 3 write nothing, and the first place
    // of stage 4 lies past the end.
    QTest::newRow("128 KiB") << qint64(0x20000) << 4;
    QTest::newRow("0x3A21B bytes") << qint64(0x3A21B) << 5;
    QTest::newRow("0x3A21C bytes") << qint64(0x3A21C) << 0;
    QTest::newRow("8 MiB") << qint64(0x800000) << 0;
}

// The stages run in order until one fails, as the progress window runs them.
// Every write before the failing entry stays; nothing after it is written.
void TestStarterPatch::shortRom()
{
    QFETCH(qint64, size);
    QFETCH(int, failingStage);

    const QByteArray original = romImage(size);
    HexDocument rom;
    // For size 0 the document stays as constructed, with no file loaded.
    if (size > 0)
        load(rom, original);

    int failedAt = 0;
    for (int stage = 1; stage <= stageCount && failedAt == 0; ++stage) {
        try {
            performStage(stage, rom, FieldTexts{"11", "22", "33"});
        } catch (const Error &error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid SelStart"));
            failedAt = stage;
        }
    }
    QCOMPARE(failedAt, failingStage);

    QByteArray expected = original;
    // The offsets rise from write to write, so the places below the size are exactly those written
    // before the failure. Field 3 is expected as 0x33, the text given for it.
    for (const Place &place : expectedPlaces()) {
        if (place.offset < size)
            expected[place.offset] = char(0x11 * place.field);
    }
    QCOMPARE(rom.size(), size);
    QVERIFY(rom.bytes() == expected);
}

// The writer is asked for a field at each entry, so a field that changes
// between entries is written as it stands at that moment.
void TestStarterPatch::readsTheFieldAtEveryWrite()
{
    HexDocument rom;
    load(rom, romImage(fullRomSize));
    int writes = 0;
    // The writer ignores which field it is asked for and writes a counter instead: "11" at the
    // first place, "12" at the second. It sets no selection, as performStage has already moved it
    // to the place to be written.
    performStage(1, rom, [&](ValueField) { writeFieldText(rom, QString::number(++writes + 0x10, 16)); });

    const QList<Place> stage1 = expectedPlaces(1);
    // One call for each place: the loop below relies on it to match values with places.
    QCOMPARE(writes, stage1.size());
    for (int i = 0; i < stage1.size(); ++i)
        QCOMPARE(quint8(rom.bytes()[stage1[i].offset]), quint8(0x11 + i));
}

QTEST_GUILESS_MAIN(TestStarterPatch)
#include "tst_starterpatch.moc"
