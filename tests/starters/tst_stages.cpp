#include "game/gametables.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "starters/stages.h"
#include "picturefixture.h"
#include "codefixture.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Where each stage writes, as offset=field (1 first, 2 second, 3 third), in
// the order the writes must happen, as the English games name their starters.
// A place marked r is Red's alone, one marked b Blue's alone.
const char *const expectedStages[stageCount] = {
    // Oak's lab: the balls, then the game's checks of who took which.
    "1D104=2 1D10E=1 1D115=3 1D11F=2 1D126=1 1D130=3 1CC84=1 1CC88=2 1CDC8=2 1CDD0=3",
    // The rival's team in Cerulean City, on Route 22 (twice), on the S.S.
    // Anne, in Pokémon Tower, in Silph Co. and as Champion, and the
    // Champion's move.
    "19591=2 19599=3 50FAF=2 50FB1=3 50FB3=1 510D9=2 510DB=3 510DD=1 61450=2 61458=3 6060E=2 60616=3 "
    "51CAF=2 51CB7=3 75F9E=2r 75FA6=3r 75F9F=2b 75FA7=3b 39CF2=3 39CF8=1",
    // The title screen.
    "372B0=1 372B4=2 372B8=3 04399=1r 04399=2b 04588=1r 04588=2b 04589=2r 04589=1b 0458A=3",
    // The rival's first three parties.
    "3A1E5=2 3A1E8=3 3A1EB=1 3A1F1=2 3A1F7=3 3A1FD=1",
    "3A207=2 3A211=3 3A21B=1",
};

// The bytes of Nidoking's and Gastly's pictures that the older table wrote
// starters into: offset=field of that table=byte of the released picture.
const char *const pictureBytes = "24BA3=1=B0 24BA5=2=B1 24BA8=3=99 26F87=2=99 26FBC=3=B1 26FF6=1=B0";

struct Place
{
    qint64 offset;
    int field; // 1 to 3
};

// The places a ROM of the given game takes in stages 1 to lastStage, in order.
QList<Place> expectedPlaces(GameVersion version, int lastStage = stageCount)
{
    QList<Place> places;
    for (int stage = 0; stage < lastStage; ++stage) {
        for (const QByteArray &item : QByteArray(expectedStages[stage]).split(' ')) {
            const QList<QByteArray> parts = item.split('=');
            const char game = parts[1].size() > 1 ? parts[1][1] : ' ';
            if ((game == 'r' && version != GameVersion::Red) || (game == 'b' && version != GameVersion::Blue))
                continue;
            places.append({parts[0].toLongLong(nullptr, 16), parts[1].left(1).toInt()});
        }
    }
    return places;
}

// rom with a byte per field at the given places.
QByteArray writtenAt(QByteArray rom, const QList<Place> &places, const QList<int> &bytes)
{
    for (const Place &place : places) {
        if (const int byte = bytes[place.field - 1]; byte >= 0 && place.offset < rom.size())
            rom[place.offset] = char(byte);
    }
    return rom;
}

// The global checksum of the header, worked out here byte by byte.
QByteArray withGlobalChecksum(QByteArray rom)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < rom.size(); ++i)
        sum += i == 0x14E || i == 0x14F ? 0 : quint8(rom[i]);
    rom[0x14E] = char(sum >> 8);
    rom[0x14F] = char(sum);
    return rom;
}

// The offsets at which two images of one size differ.
QList<qint64> differences(const QByteArray &a, const QByteArray &b)
{
    QList<qint64> offsets;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            offsets.append(i);
    }
    return offsets;
}

// expected with the bytes of changed that stages 1 to lastStage write besides
// the table's places: Oak's questions with their pointers and the predef
// entry and space of the lab's Pokédex page from stage 1 on, the rival's later
// parties in stage 5.
QByteArray withLabAndLaterParties(QByteArray expected, const QByteArray &changed, int lastStage)
{
    const auto copy = [&](qint64 offset, qint64 size) {
        if (offset < expected.size())
            expected.replace(offset, size, changed.mid(offset, size));
    };
    if (lastStage >= oakQuestionsStage) {
        copy(oakQuestionsOffset, oakQuestionsEnd - oakQuestionsOffset);
        for (const qint64 pointer : oakQuestionPointers)
            copy(pointer + 1, 2);
    }
    if (lastStage >= starterDexStage) {
        copy(starterDexPredefEntry, 3);
        copy(starterDexSpaceOffset, starterDexSpaceSize);
    }
    if (lastStage >= evolvedStartersStage) {
        for (const EvolvedStarterEntry &entry : evolvedStarterTable)
            copy(entry.offset, 1);
    }
    return expected;
}

QList<qint64> offsetsOf(const QList<Place> &places)
{
    QList<qint64> offsets;
    for (const Place &place : places)
        offsets.append(place.offset);
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

} // namespace

class TestStages : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void stagesWriteTheirPlaces_data();
    void stagesWriteTheirPlaces();
    void changeDiffersOnlyWhereTheGameNamesStarters_data();
    void changeDiffersOnlyWhereTheGameNamesStarters();
    void movedCodeChangesAsItMoved_data();
    void movedCodeChangesAsItMoved();
    void fieldTexts_data();
    void fieldTexts();
    void pictureRepair_data();
    void pictureRepair();
    void evolvedStarters_data();
    void evolvedStarters();
    void shortRom_data();
    void shortRom();
    void readsTheFieldAtEveryWrite();

private:
    void load(HexDocument &rom, const QByteArray &bytes);
    void performAllStages(HexDocument &rom, const FieldTexts &texts);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestStages::load(HexDocument &rom, const QByteArray &bytes)
{
    const QString path = m_dir->filePath("rom.gb");
    QVERIFY(writeFile(path, bytes));
    QVERIFY2(rom.loadFromFile(path), qPrintable(rom.errorString()));
}

void TestStages::performAllStages(HexDocument &rom, const FieldTexts &texts)
{
    const RomProfile profile = profileOf(byteView(arrayOf(rom.bytes())));
    for (int stage = 1; stage <= stageCount; ++stage)
        performStage(stage, rom, profile, texts);
}

void TestStages::stagesWriteTheirPlaces_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<GameVersion>("placesOf"); // whose places are written; Unknown: those common to both
    QTest::addColumn<bool>("checksum");        // the last stage sets the global checksum

    QTest::newRow("Red") << retailRom(GameVersion::Red) << GameVersion::Red << true;
    QTest::newRow("Blue") << retailRom(GameVersion::Blue) << GameVersion::Blue << true;
    QTest::newRow("Blue, as short as can be") << retailRom(GameVersion::Blue, recognisableRomSize) << GameVersion::Blue
                                              << true;
    QTest::newRow("Red with a title of its own") << withTitle(retailRom(GameVersion::Red), "POKEMON GREEN")
                                                 << GameVersion::Red << true;
    QTest::newRow("Blue's title, too short to be recognised")
        << withTitle(retailRom(GameVersion::Unknown, fullRomSize), "POKEMON BLUE") << GameVersion::Unknown << false;
}

// After each stage, exactly the places of the stages so far hold the fields'
// bytes; the checksum follows the last write.
void TestStages::stagesWriteTheirPlaces()
{
    QFETCH(QByteArray, original);
    QFETCH(GameVersion, placesOf);
    QFETCH(bool, checksum);

    HexDocument rom;
    load(rom, original);
    const RomProfile profile = profileOf(byteView(arrayOf(rom.bytes())));
    for (int stage = 1; stage <= stageCount; ++stage) {
        performStage(stage, rom, profile, FieldTexts{"A1", "B2", "C3"});

        QByteArray expected = writtenAt(original, expectedPlaces(placesOf, stage), {0xA1, 0xB2, 0xC3});
        expected = withLabAndLaterParties(expected, patched(original, 0xA1, 0xB2, 0xC3), stage);
        if (checksum && stage == stageCount)
            expected = withGlobalChecksum(expected);
        QCOMPARE(rom.size(), original.size());
        QVERIFY2(arrayOf(rom.bytes()) == expected, qPrintable(QStringLiteral("after stage %1").arg(stage)));
    }
}

void TestStages::changeDiffersOnlyWhereTheGameNamesStarters_data()
{
    QTest::addColumn<GameVersion>("version");

    QTest::newRow("Red") << GameVersion::Red;
    QTest::newRow("Blue") << GameVersion::Blue;
}

// Changed to Pikachu, Rattata and Mew, a ROM laid out as released differs
// from it at the 44 places of its game, in Oak's questions and their
// pointers, in the address of the lab's Pokédex page and the routine there,
// in the rival's later parties and in the global checksum alone.
void TestStages::changeDiffersOnlyWhereTheGameNamesStarters()
{
    QFETCH(GameVersion, version);

    const QByteArray original = retailRom(version);
    HexDocument rom;
    load(rom, original);
    performAllStages(rom, FieldTexts{"54", "A5", "15"});

    const QList<Place> places = expectedPlaces(version);
    QCOMPARE(places.size(), 44);
    QList<qint64> outside;
    for (const qint64 offset : differences(original, arrayOf(rom.bytes()))) {
        const bool inQuestions = offset >= oakQuestionsOffset && offset < oakQuestionsEnd;
        const bool inPointers = std::any_of(oakQuestionPointers.begin(), oakQuestionPointers.end(),
                                            [&](qint64 pointer) { return offset == pointer + 1 || offset == pointer + 2; });
        const bool inLaterParties = std::any_of(evolvedStarterTable.begin(), evolvedStarterTable.end(),
                                                [&](const EvolvedStarterEntry &entry) { return offset == entry.offset; });
        const bool inDexPage = offset == starterDexPredefEntry + 1 || offset == starterDexPredefEntry + 2
            || (offset >= starterDexSpaceOffset && offset < starterDexSpaceOffset + 31);
        if (!inQuestions && !inPointers && !inDexPage && !inLaterParties && offset != 0x14E && offset != 0x14F)
            outside.append(offset);
    }
    QCOMPARE(outside, offsetsOf(places));
    const QByteArray expected = writtenAt(original, places, {0x54, 0xA5, 0x15});
    QVERIFY(arrayOf(rom.bytes()) == withGlobalChecksum(withLabAndLaterParties(expected, arrayOf(rom.bytes()), stageCount)));
    QVERIFY(arrayOf(rom.bytes()) == patched(original, 0x54, 0xA5, 0x15));
}

void TestStages::movedCodeChangesAsItMoved_data()
{
    QTest::addColumn<GameVersion>("version");
    QTest::addColumn<QList<CodeMove>>("moves");
    QTest::addColumn<FieldTexts>("texts");

    QTest::newRow("Oak's lab") << GameVersion::Red << QList<CodeMove>{labMove} << FieldTexts{"54", "A5", "15"};
    QTest::newRow("the trainers' parties") << GameVersion::Blue << QList<CodeMove>{trainersMove}
                                           << FieldTexts{"2C", "0", "95"};
    QTest::newRow("all of it") << GameVersion::Red
                               << QList<CodeMove>{labMove, trainersMove, route22Move, titleMove, titleBallMove}
                               << FieldTexts{"54", "A5", "15"};
}

// A ROM built with its code elsewhere changes as the ROM it was built from,
// with the same code moved: its places, Oak's questions, the lab's page and
// the rival's later parties, and its checksum for its own bytes.
void TestStages::movedCodeChangesAsItMoved()
{
    QFETCH(GameVersion, version);
    QFETCH(QList<CodeMove>, moves);
    QFETCH(FieldTexts, texts);

    const QByteArray original = retailRom(version);
    HexDocument rom;
    load(rom, withMoves(original, moves));
    performAllStages(rom, texts);

    const RomProfile profile = profileOf(byteView(original));
    quint8 bytes[3];
    for (std::size_t i = 0; i < 3; ++i)
        bytes[i] = texts[i] == "0" ? *profile.keptStarter(ValueField(i)) : quint8(std::stoul(texts[i], nullptr, 16));
    const QByteArray expected = patchedWithMoves(original, moves, bytes[0], bytes[1], bytes[2]);
    QCOMPARE(differences(arrayOf(rom.bytes()), expected), QList<qint64>());
}

void TestStages::fieldTexts_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QList<int>>("bytes"); // per field; -1: left as it was

    // As another tool leaves a ROM that it changed only at the Poké Balls and
    // the rival's parties: the game's checks still name the old starters.
    QByteArray partlyChanged = retailRom(GameVersion::Red);
    for (const Place &place : expectedPlaces(GameVersion::Red)) {
        const bool starterItself = (place.offset >= 0x1D104 && place.offset <= 0x1D130)
            || (place.offset >= 0x3A1E5 && place.offset <= 0x3A21B);
        if (starterItself)
            partlyChanged[place.offset] = char(QList<int>{0x54, 0xA5, 0x15}[place.field - 1]);
    }

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("two digits") << red << FieldTexts{"B0", "b1", "+99"} << QList<int>{0xB0, 0xB1, 0x99};
    QTest::newRow("single digits") << red << FieldTexts{"1", "f", "A"} << QList<int>{0x01, 0x0F, 0x0A};
    QTest::newRow("0 keeps the starter") << red << FieldTexts{"0", "5", "0"} << QList<int>{0xB0, 0x05, 0x99};
    QTest::newRow("no byte keeps the starter") << red << FieldTexts{"", "+", "1234"} << QList<int>{0xB0, 0xB1, 0x99};
    // The rival's choices of team name none of the balls' starters: the ROM
    // is not recognised, and 0 leaves it as it is.
    QTest::newRow("0 on a partly changed ROM") << partlyChanged << FieldTexts{"0", "0", "0"}
                                               << QList<int>{-1, -1, -1};
    QTest::newRow("other bytes, where no place holds a starter")
        << romImage(retailRomSize) << FieldTexts{"54", "A5", "15"} << QList<int>{-1, -1, -1};
    QTest::newRow("0 on other bytes") << romImage(retailRomSize) << FieldTexts{"0", "0", "0"} << QList<int>{-1, -1, -1};
    QTest::newRow("no byte on other bytes") << romImage(retailRomSize) << FieldTexts{"", "+", "1234"}
                                            << QList<int>{-1, -1, -1};
}

void TestStages::fieldTexts()
{
    QFETCH(QByteArray, original);
    QFETCH(FieldTexts, texts);
    QFETCH(QList<int>, bytes);

    HexDocument rom;
    load(rom, original);
    performAllStages(rom, texts);

    const GameVersion version = titleVersion(byteView(original)); // Red, or Unknown for the other bytes
    if (bytes == QList<int>{-1, -1, -1})
        QVERIFY(arrayOf(rom.bytes()) == original);
    else if (version == GameVersion::Red)
        QVERIFY(arrayOf(rom.bytes()) == patched(original, quint8(bytes[0]), quint8(bytes[1]), quint8(bytes[2])));
    else
        QVERIFY(arrayOf(rom.bytes()) == writtenAt(original, expectedPlaces(version), bytes));
}

void TestStages::pictureRepair_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<bool>("repaired");

    // As the older table left a ROM changed to Pikachu, Rattata and Mew.
    const QList<int> starters{0x54, 0xA5, 0x15};
    const auto withOlderTableBytes = [&](QByteArray rom) {
        for (const QByteArray &item : QByteArray(pictureBytes).split(' '))
            rom[item.split('=')[0].toLongLong(nullptr, 16)] = char(starters[item.split('=')[1].toInt() - 1]);
        return rom;
    };
    const QByteArray overwritten = withOlderTableBytes(
        patched(withPicturesOverTheirOverwrittenBytes(retailRom(GameVersion::Blue)), 0x54, 0xA5, 0x15));

    QByteArray oneDiffers = overwritten;
    oneDiffers[0x26FF6] = char(0x54 + 1);

    QTest::newRow("overwritten by the older table") << overwritten << true;
    QTest::newRow("one byte differs") << oneDiffers << false;
    QTest::newRow("the pictures elsewhere")
        << withOlderTableBytes(patched(retailRom(GameVersion::Blue), 0x54, 0xA5, 0x15)) << false;
    QTest::newRow("as released") << retailRom(GameVersion::Blue) << false;
    QTest::newRow("not Red or Blue") << withTitle(overwritten, "POKEMON GREEN") << true;
    QTest::newRow("another starter in the rival's last party") << [&] {
        QByteArray rom = overwritten;
        rom[0x3A21B] = char(0xA5);
        return rom;
    }() << true;
}

// The pictures get their own bytes back only where all six hold the
// starters in the older table's pattern; nothing else of them is touched.
void TestStages::pictureRepair()
{
    QFETCH(QByteArray, original);
    QFETCH(bool, repaired);

    HexDocument rom;
    load(rom, original);
    performAllStages(rom, FieldTexts{"01", "02", "03"});

    for (const QByteArray &item : QByteArray(pictureBytes).split(' ')) {
        const QList<QByteArray> parts = item.split('=');
        const qint64 offset = parts[0].toLongLong(nullptr, 16);
        const quint8 expected = repaired ? quint8(parts[2].toUInt(nullptr, 16)) : quint8(original[offset]);
        QCOMPARE(quint8(arrayOf(rom.bytes())[offset]), expected);
    }
}

// Places of the rival's later parties and what they hold instead.
using Exceptions = QHash<qint64, int>;

// The rival's later parties, first, second and third field's species:
// "once" on the S.S. Anne and in Pokémon Tower, "twice" from Silph Co. on.
const char *const laterParties = "3A409=2=once 3A413=3=once 3A41D=1=once 3A429=2=once 3A435=3=once 3A441=1=once "
                                 "3A44D=2=twice 3A459=3=twice 3A465=1=twice 3A473=2=twice 3A481=3=twice "
                                 "3A48F=1=twice 3A49D=2=twice 3A4AB=3=twice 3A4B9=1=twice";

void TestStages::evolvedStarters_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QList<int>>("once"); // per field; empty: all 15 stay as they were
    QTest::addColumn<QList<int>>("twice");
    QTest::addColumn<Exceptions>("except"); // places that hold another species after the change, -1 their own

    const QByteArray red = retailRom(GameVersion::Red);
    QByteArray changedTeam = red;
    changedTeam[0x3A4AB + 1] = char(0x05); // the Champion's team goes on after his starter
    QByteArray otherSpecies = red;
    otherSpecies[0x3A44D] = char(0x9A); // Blastoise's place in Silph Co. holds Venusaur
    // Squirtle evolves into Pikachu by this ROM's evolution table, so the
    // parties' Wartortles are not what it gives.
    QByteArray otherEvolutions = red;
    otherEvolutions[0x3B05C + 2 * (0xB1 - 1)] = otherEvolutions[0x3B05C + 2 * (0x54 - 1)];
    otherEvolutions[0x3B05C + 2 * (0xB1 - 1) + 1] = otherEvolutions[0x3B05C + 2 * (0x54 - 1) + 1];
    // Another tool wrote the places alone: the parties still hold the released
    // starters' forms, which are none of the balls' starters' any more.
    QByteArray placesOnly = red;
    for (const PatchEntry &entry : starterPatchTable) {
        if (writtenIn(GameVersion::Red, entry))
            placesOnly[qsizetype(entry.offset)] = char(QList<int>{0x58, 0x19, 0x94}[static_cast<int>(entry.field)]);
    }

    QTest::newRow("Pikachu, Rattata, Mew") << red << FieldTexts{"54", "A5", "15"} << QList<int>{0x55, 0xA6, 0x15}
                                           << QList<int>{0x55, 0xA6, 0x15} << Exceptions{};
    QTest::newRow("Dratini, Gastly, Abra") << retailRom(GameVersion::Blue) << FieldTexts{"58", "19", "94"}
                                           << QList<int>{0x59, 0x93, 0x26} << QList<int>{0x42, 0x0E, 0x95} << Exceptions{};
    QTest::newRow("all 0 on retail") << red << FieldTexts{"0", "0", "0"} << QList<int>{0xB2, 0xB3, 0x09}
                                     << QList<int>{0xB4, 0x1C, 0x9A} << Exceptions{};
    QTest::newRow("glitch, past the table, 00") << red << FieldTexts{"1F", "C8", "00"} << QList<int>{0x1F, 0xC8, 0x00}
                                                << QList<int>{0x1F, 0xC8, 0x00} << Exceptions{};
    QTest::newRow("changed before") << patched(red, 0x54, 0xA5, 0x15) << FieldTexts{"58", "19", "94"}
                                    << QList<int>{0x59, 0x93, 0x26} << QList<int>{0x42, 0x0E, 0x95} << Exceptions{};
    QTest::newRow("the places changed by another tool")
        << placesOnly << FieldTexts{"54", "0", "0"} << QList<int>() << QList<int>() << Exceptions{};
    // Each later party's starter is a place of its own; the Champion's last
    // party no longer reads after the longer one.
    QTest::newRow("a team changed by another tool") << changedTeam << FieldTexts{"54", "A5", "15"}
                                                    << QList<int>{0x55, 0xA6, 0x15} << QList<int>{0x55, 0xA6, 0x15}
                                                    << Exceptions{{0x3A4AB, -1}, {0x3A4B9, -1}};
    QTest::newRow("another species in a party") << otherSpecies << FieldTexts{"54", "A5", "15"}
                                                << QList<int>{0x55, 0xA6, 0x15} << QList<int>{0x55, 0xA6, 0x15}
                                                << Exceptions{{0x3A44D, 0x15}};
    QTest::newRow("another evolution table")
        << otherEvolutions << FieldTexts{"54", "A5", "15"} << QList<int>{0x55, 0xA6, 0x15}
        << QList<int>{0x55, 0xA6, 0x15}
        << Exceptions{{0x3A409, -1}, {0x3A429, -1}, {0x3A44D, -1}, {0x3A473, -1}, {0x3A49D, -1}};
    QTest::newRow("a title of its own") << withTitle(red, "POKEMON GREEN") << FieldTexts{"54", "A5", "15"}
                                        << QList<int>{0x55, 0xA6, 0x15} << QList<int>{0x55, 0xA6, 0x15}
                                        << Exceptions{};
    // WriteMonMoves, and the evolutions with it, in bank 0F: the table is
    // read there. Where WriteMonMoves has another shape, it is not found.
    QByteArray movedEvolutions = red;
    movedEvolutions[0x4FF33] = char(0x0F);
    movedEvolutions.replace(0x3EFB8, 0x100, red.mid(0x3AFB8, 0x100));
    movedEvolutions.replace(0x3F05C, 0x3C000 - 0x3B05C, red.mid(0x3B05C, 0x3C000 - 0x3B05C));
    movedEvolutions.replace(0x3B05C, 2 * lastSpeciesNumber, QByteArray(2 * lastSpeciesNumber, char(0xFF)));
    QTest::newRow("the evolutions where WriteMonMoves reads them")
        << movedEvolutions << FieldTexts{"54", "A5", "15"} << QList<int>{0x55, 0xA6, 0x15} << QList<int>{0x55, 0xA6, 0x15}
        << Exceptions{};
    QByteArray noWriteMonMoves = red;
    noWriteMonMoves[0x3AFB8] = char(0x00);
    QTest::newRow("no WriteMonMoves") << noWriteMonMoves << FieldTexts{"54", "A5", "15"} << QList<int>()
                                      << QList<int>() << Exceptions{};
    QTest::newRow("other bytes") << romImage(retailRomSize) << FieldTexts{"54", "A5", "15"} << QList<int>()
                                 << QList<int>() << Exceptions{};
}

// The last stage gives each later party the starter the rival took, evolved
// as often as his old one was there, each where it holds his old one.
void TestStages::evolvedStarters()
{
    QFETCH(QByteArray, original);
    QFETCH(FieldTexts, texts);
    QFETCH(QList<int>, once);
    QFETCH(QList<int>, twice);
    QFETCH(Exceptions, except);

    HexDocument rom;
    load(rom, original);
    performAllStages(rom, texts);

    for (const QByteArray &item : QByteArray(laterParties).split(' ')) {
        const QList<QByteArray> parts = item.split('=');
        const qint64 offset = parts[0].toLongLong(nullptr, 16);
        const QList<int> &species = parts[2] == "once" ? once : twice;
        int expected = species.isEmpty() ? quint8(original[offset]) : species[parts[1].toInt() - 1];
        if (except.contains(offset))
            expected = except[offset] < 0 ? quint8(original[offset]) : except[offset];
        QCOMPARE(int(quint8(arrayOf(rom.bytes())[offset])), expected);
        QCOMPARE(arrayOf(rom.bytes())[offset + 1], original[offset + 1]);
    }
    if (titleVersion(byteView(original)) != GameVersion::Unknown)
        QCOMPARE(quint16(quint8(arrayOf(rom.bytes())[0x14E]) << 8 | quint8(arrayOf(rom.bytes())[0x14F])), globalChecksum(byteView(arrayOf(rom.bytes()))));
}

void TestStages::shortRom_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("failingStage"); // 0: none fails

    QTest::newRow("empty") << qint64(0) << 1;
    QTest::newRow("0x1D104 bytes") << qint64(0x1D104) << 1;
    QTest::newRow("0x1D131 bytes") << qint64(0x1D131) << 2;
    QTest::newRow("0x1CDD1 bytes") << qint64(0x1CDD1) << 1;
    QTest::newRow("128 KiB") << qint64(0x20000) << 2;
    QTest::newRow("0x61458 bytes") << qint64(0x61458) << 2;
    QTest::newRow("0x61459 bytes") << qint64(0x61459) << 0;
    QTest::newRow("8 MiB") << qint64(0x800000) << 0;
}

// The stages run in order until one fails, as the progress window runs them.
// Every write before the failing entry stays; nothing after it is written.
void TestStages::shortRom()
{
    QFETCH(qint64, size);
    QFETCH(int, failingStage);

    // Other bytes, with the released starters at the places that fit.
    const QByteArray original = writtenAt(romImage(size), expectedPlaces(GameVersion::Unknown), {0xB0, 0xB1, 0x99});
    HexDocument rom;
    if (size > 0)
        load(rom, original);
    const RomProfile profile = profileOf(byteView(arrayOf(rom.bytes())));

    int failedAt = 0;
    for (int stage = 1; stage <= stageCount && failedAt == 0; ++stage) {
        try {
            performStage(stage, rom, profile, FieldTexts{"11", "22", "33"});
        } catch (const Error &error) {
            QCOMPARE(errorMessage(error), QStringLiteral("Invalid SelStart"));
            failedAt = stage;
        }
    }
    QCOMPARE(failedAt, failingStage);

    // Written up to the first place past the end.
    QList<Place> places = expectedPlaces(GameVersion::Unknown);
    const auto firstMissing = std::find_if(places.begin(), places.end(), [&](const Place &p) { return p.offset >= size; });
    places.erase(firstMissing, places.end());
    QCOMPARE(rom.size(), size);
    QVERIFY(arrayOf(rom.bytes()) == writtenAt(original, places, {0x11, 0x22, 0x33}));
}

// The writer is asked for a field at each entry, so a field that changes
// between entries is written as it stands at that moment.
void TestStages::readsTheFieldAtEveryWrite()
{
    HexDocument rom;
    load(rom, retailRom());
    int writes = 0;
    performStage(1, rom, profileOf(byteView(arrayOf(rom.bytes()))),
                 [&](ValueField) { writeFieldText(rom, coreText(QString::number(++writes + 0x10, 16))); });

    const QList<Place> stage1 = expectedPlaces(GameVersion::Red, 1);
    QCOMPARE(writes, stage1.size());
    for (int i = 0; i < stage1.size(); ++i)
        QCOMPARE(quint8(arrayOf(rom.bytes())[stage1[i].offset]), quint8(0x11 + i));
}

QTEST_GUILESS_MAIN(TestStages)
#include "tst_stages.moc"
