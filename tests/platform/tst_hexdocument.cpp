/*
 * Takes HexDocument, which holds a working copy of a file's bytes, through loading, selecting and
 * writing a byte, comparing with the file on disk, and saving. Each run gets a new temporary
 * folder from init, and most tests begin with loadFixture, which writes a file there and loads it.
 * The working copy is then checked against romImage, and the folder with readFile and entries, so
 * that a call that fails has to leave both as they were. Some rows and checks are compiled for
 * Unix or for Windows alone, because locks, permissions, links and FIFOs differ there.
 */
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "romfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// What a selection call raised, or "" when it did not raise.
template <class Call>
QString errorOf(Call call)
{
    // Exceptions of other types pass through to the caller. The empty result stands for success,
    // so tests that expect a refusal check for a text that is not empty.
    try {
        call();
    } catch (const Error &error) {
        return errorMessage(error);
    }
    return QString();
}

// What another program does to a loaded file before it is compared.
enum class OtherProgram {
    Nothing,
    WritesOtherFirstByte,
    WritesOtherLastByte, // past the first chunks that a comparison reads
    WritesTheSameBytesAgain,
    AppendsAByte,
    CutsTheLastByte,
    Empties,
    Deletes,
    RenamesAway,
    RenamesItsFolderAway,
    // Another file under the old name, with the same bytes: a comparison by file identity or by
    // time would take it for a change.
    ReplacesWithAnIdenticalCopy,
    PutsAFolderInItsPlace,
    TakesAwayReading,
};

// What stands in a ROM's folder under a name that a save may clean up.
enum class Entry {
    File,
    HeldFile, // held by a save in progress: locked on Linux, open unshared on Windows
    Folder,
    SymbolicLink, // to a file elsewhere
    Fifo,
};

// A file held open as a save holds the file it writes.
class HeldFile
{
public:
    // Creates the file, which must not exist yet, and holds it until destruction. Failure is not
    // raised but shows in isHeld, which a test has to check before it relies on the hold.
    explicit HeldFile(const QString &fileName)
    {
#ifdef Q_OS_WIN
        // A share mode of 0 makes every other attempt to open or delete the file fail while this
        // handle is open, even from the same process.
        m_handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(fileName).utf16()),
                                 GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
#else
        // O_EXCL makes the call fail if the name is already taken, so the lock below is on a file
        // that this object made.
        m_fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A flock lock belongs to the open file description, so it also stands against a second
        // open in this same process, which is where the tested save runs. An fcntl record lock
        // would not.
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            // Without the lock the file is not held, and -1 makes isHeld say so and keeps the
            // destructor from closing the descriptor again.
            m_fd = -1;
        }
#endif
    }
    // Closing ends the hold but leaves the file, which goes with the temporary folder.
    ~HeldFile()
    {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
#else
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    // A copy would close the same handle or descriptor a second time.
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;

    bool isHeld() const
    {
#ifdef Q_OS_WIN
        return m_handle != INVALID_HANDLE_VALUE;
#else
        // 0 is a valid descriptor, so the test is against negative values.
        return m_fd >= 0;
#endif
    }

private:
#ifdef Q_OS_WIN
    // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with a null handle.
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
};

} // namespace

// QTest keeps the values of its columns by meta-type. The macro has to stand at global scope,
// outside the unnamed namespace that holds the enums.
Q_DECLARE_METATYPE(OtherProgram)
Q_DECLARE_METATYPE(Entry)

class TestHexDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void selection_data();
    void selection();
    void replaceNeedsOneSelectedByte_data();
    void replaceNeedsOneSelectedByte();
    void replaceChangesOnlyTheSelectedByte();

    void loadCopiesTheFile();
    void secondLoadDiscardsWrites();
    void failedLoadKeepsTheCopy_data();
    void failedLoadKeepsTheCopy();

    void compareWithFile_data();
    void compareWithFile();
    void savedBytesAreComparedNext();

    void saveRoundTrip();
    void saveCreatesAMissingFile();
    void failedSaveKeepsTheTarget_data();
    void failedSaveKeepsTheTarget();
    void saveKeepsPermissions();
    void saveFollowsASymbolicLink();
    void saveRemovesOnlyWhatKilledSavesLeft_data();
    void saveRemovesOnlyWhatKilledSavesLeft();

private:
    // For names relative to the temporary folder: QTemporaryDir::filePath gives an empty string
    // for an absolute one.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Hidden brings in the names that start with a dot, and System brings in FIFOs and links to
    // nothing, so that leftovers of these kinds show up in a comparison too.
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }
    void loadFixture(HexDocument &rom, const QString &name, const QByteArray &bytes);

    // Owns the folder of the current run. Replacing or destroying it deletes the folder with all
    // that is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test function and each of its data rows, so files of one row
// cannot reach the next. The assignment deletes the folder of the run before.
void TestHexDocument::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// A failed check marks the test as failed but returns from this helper alone, so the calling test
// goes on to its next line.
void TestHexDocument::loadFixture(HexDocument &rom, const QString &name, const QByteArray &bytes)
{
    QVERIFY(writeFile(path(name), bytes));
    QVERIFY2(rom.loadFromFile(path(name)), qPrintable(rom.errorString()));
}

void TestHexDocument::selection_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QString>("selStartError");
    QTest::addColumn<QString>("selEndError");

    QTest::newRow("empty copy") << qint64(0) << qint64(0) << "Invalid SelStart" << "Invalid SelEnd";
    QTest::newRow("first byte") << qint64(4) << qint64(0) << "" << "";
    QTest::newRow("last byte") << qint64(4) << qint64(3) << "" << "";
    QTest::newRow("just past the end") << qint64(4) << qint64(4) << "Invalid SelStart" << "Invalid SelEnd";
    QTest::newRow("negative") << qint64(4) << qint64(-1) << "Invalid SelStart" << "Invalid SelEnd";
}

void TestHexDocument::selection()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(QString, selStartError);
    QFETCH(QString, selEndError);

    HexDocument rom;
    // With size 0 nothing is loaded, since loading an empty file fails; the empty copy is that of
    // a new document.
    if (size > 0)
        loadFixture(rom, "rom.gb", romImage(size));
    QCOMPARE(errorOf([&] { rom.setSelStart(offset); }), selStartError);
    QCOMPARE(errorOf([&] { rom.setSelEnd(offset); }), selEndError);
    // After a refused call the selection is still at -1, its unset value.
    QCOMPARE(rom.selStart(), selStartError.isEmpty() ? offset : -1);
    QCOMPARE(rom.selEnd(), selEndError.isEmpty() ? offset : -1);
}

void TestHexDocument::replaceNeedsOneSelectedByte_data()
{
    QTest::addColumn<qint64>("selStart"); // -1: left unset
    QTest::addColumn<qint64>("selEnd");

    QTest::newRow("nothing selected") << qint64(-1) << qint64(-1);
    QTest::newRow("only SelStart") << qint64(2) << qint64(-1);
    QTest::newRow("two bytes") << qint64(1) << qint64(2);
}

void TestHexDocument::replaceNeedsOneSelectedByte()
{
    QFETCH(qint64, selStart);
    QFETCH(qint64, selEnd);

    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(4));
    // -1 must not go to the setter, which raises an error for a negative offset; leaving out the
    // call is how a row keeps an end unset.
    if (selStart >= 0)
        rom.setSelStart(selStart);
    if (selEnd >= 0)
        rom.setSelEnd(selEnd);
    // Any message will do here; what counts is that the call raises an error and that the bytes
    // stay as they were.
    QVERIFY(!errorOf([&] { rom.replaceSelection(0x42); }).isEmpty());
    QCOMPARE(arrayOf(rom.bytes()), romImage(4));
}

void TestHexDocument::replaceChangesOnlyTheSelectedByte()
{
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(16));
    writeByte(rom, 7, 0xB0);

    QByteArray expected = romImage(16);
    expected[7] = char(0xB0);
    QCOMPARE(arrayOf(rom.bytes()).toHex(), expected.toHex());
}

void TestHexDocument::loadCopiesTheFile()
{
    HexDocument rom;
    QCOMPARE(rom.size(), 0);
    loadFixture(rom, "rom.gb", romImage(1000));
    QCOMPARE(arrayOf(rom.bytes()), romImage(1000));
    QCOMPARE(rom.fileName(), path("rom.gb"));

    // The file itself is only read.
    writeByte(rom, 0, 0);
    // The write above went to the working copy, so the file still holds what was loaded.
    QCOMPARE(readFile(path("rom.gb")), romImage(1000));
}

void TestHexDocument::secondLoadDiscardsWrites()
{
    HexDocument rom;
    loadFixture(rom, "first.gb", romImage(64));
    writeByte(rom, 10, 0xAA);

    // The 32 bytes become 64 hex digits, of which the first 32 are kept. The second file is thus
    // text and half as long as the first, so bytes or a length left over from the first load would
    // show.
    const QByteArray second = romImage(32).toHex().left(32);
    loadFixture(rom, "second.gbc", second);
    QCOMPARE(arrayOf(rom.bytes()), second);
    QCOMPARE(rom.fileName(), path("second.gbc"));
    // The write to the first file had left a selection; a new load has to clear it.
    QCOMPARE(rom.selStart(), -1);
}

void TestHexDocument::failedLoadKeepsTheCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

#ifdef Q_OS_WIN // the system's own words
    // The two cases have separate codes on Windows, whereas Unix reports the same error for both.
    QTest::newRow("missing file") << "missing.gb" << qt_error_string(ERROR_FILE_NOT_FOUND);
    QTest::newRow("missing folder") << "nowhere/rom.gb" << qt_error_string(ERROR_PATH_NOT_FOUND);
#else
    QTest::newRow("missing file") << "missing.gb" << "No such file or directory";
    QTest::newRow("missing folder") << "nowhere/rom.gb" << "No such file or directory";
#endif
    QTest::newRow("directory") << "folder.gb" << "Is a directory";
    QTest::newRow("empty file") << "empty.gb" << "The file is empty";
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a load that
    // simply opened it would hang.
    QTest::newRow("FIFO") << "fifo.gb" << "Not a regular file";
    // This file has no end, so reading it to the end would not finish.
    QTest::newRow("device") << "/dev/zero" << "Not a regular file";
#endif
}

void TestHexDocument::failedLoadKeepsTheCopy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QVERIFY(QDir(m_dir->path()).mkdir("folder.gb"));
    QVERIFY(writeFile(path("empty.gb"), QByteArray()));
#ifdef Q_OS_UNIX
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.gb")).constData(), 0600), 0);
#endif
    HexDocument rom;
    loadFixture(rom, "good.gb", romImage(100));
    writeByte(rom, 5, 0x11);
    // Taken after the write, so that the failed load has to keep the written byte and not merely
    // the loaded file.
    const QByteArray written = arrayOf(rom.bytes());

    // The device row has an absolute name, which path cannot take.
    const QString target = QDir::isAbsolutePath(name) ? name : path(name);
    QVERIFY(!rom.loadFromFile(target));
    QCOMPARE(arrayOf(rom.bytes()), written);
    QCOMPARE(rom.fileName(), path("good.gb"));
    // 5 is where writeByte left the selection; the failed load must not reset it.
    QCOMPARE(rom.selStart(), 5);
    QCOMPARE(rom.errorString(),
             QStringLiteral("Could not open \"%1\": %2").arg(QDir::toNativeSeparators(target), reason));
}

void TestHexDocument::compareWithFile_data()
{
    QTest::addColumn<OtherProgram>("otherProgram");
    QTest::addColumn<FileMatch>("expected");

    QTest::newRow("untouched") << OtherProgram::Nothing << FileMatch::Same;
    QTest::newRow("other first byte") << OtherProgram::WritesOtherFirstByte << FileMatch::Changed;
    QTest::newRow("other last byte") << OtherProgram::WritesOtherLastByte << FileMatch::Changed;
    QTest::newRow("same bytes written again") << OtherProgram::WritesTheSameBytesAgain << FileMatch::Same;
    QTest::newRow("a byte longer") << OtherProgram::AppendsAByte << FileMatch::Changed;
    QTest::newRow("a byte shorter") << OtherProgram::CutsTheLastByte << FileMatch::Changed;
    // An empty file counts as changed here, although loading one is an error.
    QTest::newRow("emptied") << OtherProgram::Empties << FileMatch::Changed;
    QTest::newRow("deleted") << OtherProgram::Deletes << FileMatch::Missing;
    QTest::newRow("renamed away") << OtherProgram::RenamesAway << FileMatch::Missing;
    QTest::newRow("its folder renamed away") << OtherProgram::RenamesItsFolderAway << FileMatch::Missing;
    QTest::newRow("replaced by an identical copy") << OtherProgram::ReplacesWithAnIdenticalCopy << FileMatch::Same;
    // Something does stand under the name, so the result is Unreadable and not Missing.
    QTest::newRow("a folder in its place") << OtherProgram::PutsAFolderInItsPlace << FileMatch::Unreadable;
#ifdef Q_OS_UNIX
    QTest::newRow("no longer readable") << OtherProgram::TakesAwayReading << FileMatch::Unreadable;
#endif
}

void TestHexDocument::compareWithFile()
{
    QFETCH(OtherProgram, otherProgram);
    QFETCH(FileMatch, expected);

    // Larger than two of the chunks that a comparison reads at a time.
    const QByteArray original = romImage(600000);
    // The ROM gets a folder of its own, so that one row can rename that folder while the temporary
    // one stays in place.
    QVERIFY(QDir(m_dir->path()).mkdir("roms"));
    const QString rom = path("roms/rom.gb");
    HexDocument document;
    loadFixture(document, "roms/rom.gb", original);
    // The working copy's own writes are not the file's changes.
    writeByte(document, 0, 0xEE);
    const QByteArray copy = arrayOf(document.bytes());

    QByteArray other = original;
    switch (otherProgram) {
    case OtherProgram::Nothing:
        break;
    case OtherProgram::WritesOtherFirstByte:
        other[0] = char(~other[0]);
        QVERIFY(writeFile(rom, other));
        break;
    case OtherProgram::WritesOtherLastByte:
        // Offset 599999 is the last byte, so the comparison has to read to the end to find the
        // change; the length is the same as before.
        other[other.size() - 1] = char(~other.back());
        QVERIFY(writeFile(rom, other));
        break;
    case OtherProgram::WritesTheSameBytesAgain:
        QVERIFY(writeFile(rom, original));
        break;
    case OtherProgram::AppendsAByte:
        // Adding a char appends a single zero byte, which gives 600001 bytes; the first 600000
        // still match.
        QVERIFY(writeFile(rom, original + '\0'));
        break;
    case OtherProgram::CutsTheLastByte:
        QVERIFY(writeFile(rom, original.chopped(1)));
        break;
    case OtherProgram::Empties:
        QVERIFY(writeFile(rom, QByteArray()));
        break;
    case OtherProgram::Deletes:
        QVERIFY(QFile::remove(rom));
        break;
    case OtherProgram::RenamesAway:
        QVERIFY(QFile::rename(rom, path("roms/renamed.gb")));
        break;
    case OtherProgram::RenamesItsFolderAway:
        QVERIFY(QDir(m_dir->path()).rename("roms", "moved"));
        break;
    case OtherProgram::ReplacesWithAnIdenticalCopy:
        // The copy is made outside the ROM's folder and then moved in. The old file has to go
        // first, because QFile::rename does not overwrite.
        QVERIFY(writeFile(path("copy.gb"), original));
        QVERIFY(QFile::remove(rom));
        QVERIFY(QFile::rename(path("copy.gb"), rom));
        break;
    case OtherProgram::PutsAFolderInItsPlace:
        QVERIFY(QFile::remove(rom));
        QVERIFY(QDir(m_dir->path()).mkdir("roms/rom.gb"));
        break;
    case OtherProgram::TakesAwayReading:
#ifdef Q_OS_UNIX
        // Permission bits do not stop root from reading, so the row could not give Unreadable.
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        // With no permission bits left the file cannot be opened, but it can still be deleted with
        // its folder, as that depends on the folder's permissions.
        QCOMPARE(::chmod(QFile::encodeName(rom).constData(), 0), 0);
#endif
        break;
    }

    QCOMPARE(document.compareWithFile(), expected);
    QVERIFY(arrayOf(document.bytes()) == copy); // the comparison leaves the copy's writes in place
    // Only the start of the message is compared, because the reason after the colon depends on the
    // system. For the other results, Missing included, the error string has to be empty.
    if (expected == FileMatch::Unreadable)
        QVERIFY2(document.errorString().startsWith(
                     QStringLiteral("Could not read \"%1\": ").arg(QDir::toNativeSeparators(rom))),
                 qPrintable(document.errorString()));
    else
        QCOMPARE(document.errorString(), QString());
}

// Once saved over its file, the working copy is what the file should hold;
// a copy saved elsewhere leaves its file as the one compared.
void TestHexDocument::savedBytesAreComparedNext()
{
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(100));
    writeByte(rom, 1, 0x42);

    // Saving under another name must not change what rom.gb is compared with: its loaded bytes
    // still count, so the next comparison gives Same.
    QVERIFY2(rom.saveToFile(path("elsewhere.gb")), qPrintable(rom.errorString()));
    QCOMPARE(rom.compareWithFile(), FileMatch::Same);
    // Another program now writes the working copy's own bytes to the file. They differ from the
    // loaded ones at byte 1, so this is a change although file and working copy agree.
    QVERIFY(writeFile(path("rom.gb"), arrayOf(rom.bytes())));
    QCOMPARE(rom.compareWithFile(), FileMatch::Changed);

    QVERIFY2(rom.saveToFile(path("rom.gb")), qPrintable(rom.errorString()));
    QCOMPARE(rom.compareWithFile(), FileMatch::Same);
    // After the save over rom.gb the written bytes are the reference, so the bytes that were first
    // loaded now count as a change.
    QVERIFY(writeFile(path("rom.gb"), romImage(100)));
    QCOMPARE(rom.compareWithFile(), FileMatch::Changed);
}

void TestHexDocument::saveRoundTrip()
{
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(0x20000));
    // 0x1FFFF is the last byte of the image, so a save that stopped short would show.
    writeByte(rom, 0x1FFFF, 0x99);

    QVERIFY2(rom.saveToFile(path("rom.gb")), qPrintable(rom.errorString()));
    QCOMPARE(readFile(path("rom.gb")), arrayOf(rom.bytes()));
    QCOMPARE(entries(), QStringList{"rom.gb"}); // no backup, no temporary file
}

void TestHexDocument::saveCreatesAMissingFile()
{
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(300));
    QVERIFY(QFile::remove(path("rom.gb")));

#ifdef Q_OS_UNIX
    // A new file gets the permissions that the user's umask leaves.
    const mode_t umask = ::umask(027);
    // The result is kept and checked after the old mask is back: the mask holds for the whole
    // process, and a failing QVERIFY2 would return before restoring it.
    const bool saved = rom.saveToFile(path("rom.gb"));
    ::umask(umask);
    QVERIFY2(saved, qPrintable(rom.errorString()));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path("rom.gb")).constData(), &status), 0);
    // A new file's usual 0666 without the bits of 027 leaves 0640. The mask 07777 drops the file
    // type, which st_mode holds as well.
    QCOMPARE(status.st_mode & 07777, 0640u);
#else
    QVERIFY2(rom.saveToFile(path("rom.gb")), qPrintable(rom.errorString()));
#endif
    QCOMPARE(readFile(path("rom.gb")), romImage(300));
}

void TestHexDocument::failedSaveKeepsTheTarget_data()
{
    QTest::addColumn<QString>("target");

    // On Unix, renaming a new file over this one needs write permission for the folder alone, so a
    // save that works that way has to look at the file's own permissions to refuse.
    QTest::newRow("read-only file") << "readonly.gb";
    QTest::newRow("missing folder") << "nowhere/rom.gb";
    QTest::newRow("directory") << "folder.gb";
}

void TestHexDocument::failedSaveKeepsTheTarget()
{
    QFETCH(QString, target);

    // Hex text of 100 bytes, unlike the 50 bytes of the ROM, so that a partly or fully written
    // target would be noticed.
    const QByteArray old = romImage(50).toHex();
    QVERIFY(writeFile(path("readonly.gb"), old));
    QVERIFY(QFile::setPermissions(path("readonly.gb"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QDir(m_dir->path()).mkdir("folder.gb"));
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(50));
    // Listed after all fixtures are in place; the same list after the failed save shows that no
    // temporary file stayed and no missing folder was made.
    const QStringList before = entries();

    QVERIFY(!rom.saveToFile(path(target)));
    QVERIFY2(rom.errorString().startsWith(
                 QStringLiteral("Could not save \"%1\": ").arg(QDir::toNativeSeparators(path(target)))),
             qPrintable(rom.errorString()));
    QCOMPARE(readFile(path("readonly.gb")), old);
    QVERIFY(QFileInfo(path("folder.gb")).isDir());
    // The save must not have put a file inside the folder that it was given as its target.
    QCOMPARE(QDir(path("folder.gb")).isEmpty(), true);
    QCOMPARE(entries(), before);

    // Windows does not delete a read-only file, so it is made writable again before the temporary
    // folder goes.
    QVERIFY(QFile::setPermissions(path("readonly.gb"), QFile::ReadOwner | QFile::WriteOwner));
}

void TestHexDocument::saveKeepsPermissions()
{
#ifndef Q_OS_UNIX
    QSKIP("Unix permission bits");
#else
    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(10));
    // Under the common umask 022 a newly made file would get 0644, so 0640 after the save shows
    // that the old bits were carried over.
    QCOMPARE(::chmod(QFile::encodeName(path("rom.gb")).constData(), 0640), 0);

    QVERIFY2(rom.saveToFile(path("rom.gb")), qPrintable(rom.errorString()));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(path("rom.gb")).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0640u);
#endif
}

void TestHexDocument::saveFollowsASymbolicLink()
{
#ifndef Q_OS_UNIX
    QSKIP("Symbolic links");
#else
    QVERIFY(QDir(m_dir->path()).mkdir("roms"));
    HexDocument rom;
    loadFixture(rom, "roms/real.gb", romImage(20));
    // A relative link target is resolved from the folder of the link, so this one leads to
    // roms/real.gb in the temporary folder.
    QVERIFY(QFile::link("roms/real.gb", path("link.gb")));
    writeByte(rom, 0, 0x01);

    QVERIFY2(rom.saveToFile(path("link.gb")), qPrintable(rom.errorString()));
    // A save that replaced the name itself would leave a regular file here and the old bytes in
    // real.gb.
    QVERIFY(QFileInfo(path("link.gb")).isSymLink());
    QCOMPARE(readFile(path("roms/real.gb")), arrayOf(rom.bytes()));
    // The folder of the real file is checked for leftovers too, since a temporary file may be made
    // beside the link's target.
    QCOMPARE(QDir(path("roms")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"real.gb"});
#endif
}

void TestHexDocument::saveRemovesOnlyWhatKilledSavesLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("removed");

    // The pattern is a dot, the ROM's full name, a fixed marker and six letters or digits. The
    // rows below each break one part of it, or keep the name and change what stands under it.
    QTest::newRow("a killed save's file") << ".rom.gb.quenvale-Ab12Cd" << Entry::File << true;
    // The name is the same as in the row above; the hold alone must keep the file.
    QTest::newRow("held by a save in progress") << ".rom.gb.quenvale-Ab12Cd" << Entry::HeldFile << false;
    QTest::newRow("another ROM's") << ".red.gb.quenvale-Ab12Cd" << Entry::File << false;
    // This row and the next need the name matched at both ends: a search for rom.gb within the
    // name would remove these files of other ROMs.
    QTest::newRow("a ROM whose name ends the same") << ".xrom.gb.quenvale-Ab12Cd" << Entry::File << false;
    QTest::newRow("a ROM whose name starts the same") << ".rom.gb.bak.quenvale-Ab12Cd" << Entry::File << false;
    // Windows takes names in any letter case as the same file's.
#ifdef Q_OS_WIN
    QTest::newRow("the ROM's name in capitals") << ".ROM.GB.quenvale-Ab12Cd" << Entry::File << true;
#else
    QTest::newRow("another ROM's, in capitals") << ".ROM.GB.quenvale-Ab12Cd" << Entry::File << false;
#endif
    QTest::newRow("five letters") << ".rom.gb.quenvale-Ab12C" << Entry::File << false;
    QTest::newRow("seven letters") << ".rom.gb.quenvale-Ab12Cde" << Entry::File << false;
    QTest::newRow("a letter never drawn") << ".rom.gb.quenvale-Ab12C_" << Entry::File << false;
    QTest::newRow("not hidden") << "rom.gb.quenvale-Ab12Cd" << Entry::File << false;
    QTest::newRow("another program's temporary name") << "rom.gb.Ab12Cd" << Entry::File << false;
    QTest::newRow("a folder") << ".rom.gb.quenvale-Ab12Cd" << Entry::Folder << false;
#ifdef Q_OS_UNIX
    QTest::newRow("a symbolic link") << ".rom.gb.quenvale-Ab12Cd" << Entry::SymbolicLink << false;
    QTest::newRow("a FIFO") << ".rom.gb.quenvale-Ab12Cd" << Entry::Fifo << false;
#endif
}

// A save first removes the files that killed saves of the same ROM left,
// and nothing else: not what another program or another ROM's save made,
// nor a save's in progress; a link is not followed.
void TestHexDocument::saveRemovesOnlyWhatKilledSavesLeft()
{
    QFETCH(QString, name);
    QFETCH(Entry, entry);
    QFETCH(bool, removed);

    HexDocument rom;
    loadFixture(rom, "rom.gb", romImage(300));
    writeByte(rom, 7, 0x42);
    QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
    const QByteArray kept = romImage(40);
    QVERIFY(writeFile(path("elsewhere/kept.gb"), kept));
    // Declared outside the switch so that the hold lasts through the save and the checks, until
    // the test returns.
    std::unique_ptr<HeldFile> held;
    switch (entry) {
    case Entry::File:
        QVERIFY(writeFile(path(name), kept));
        break;
    case Entry::HeldFile:
        held = std::make_unique<HeldFile>(path(name));
        QVERIFY(held->isHeld());
        break;
    case Entry::Folder:
        QVERIFY(QDir(m_dir->path()).mkdir(name));
        break;
    case Entry::SymbolicLink:
        // The link leads to kept.gb, so a clean-up that followed it would damage that file, which
        // is checked at the end.
        QVERIFY(QFile::link("elsewhere/kept.gb", path(name)));
        break;
    case Entry::Fifo:
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
#endif
        break;
    }

    QVERIFY2(rom.saveToFile(path("rom.gb")), qPrintable(rom.errorString()));
    QCOMPARE(readFile(path("rom.gb")), arrayOf(rom.bytes()));
    QStringList expected{"elsewhere", "rom.gb"};
    if (!removed)
        expected << name;
    // Both lists are sorted in the same way, because the order from entryList need not be that of
    // QStringList::sort.
    expected.sort();
    QStringList left = entries();
    left.sort();
    QCOMPARE(left, expected);
    QCOMPARE(readFile(path("elsewhere/kept.gb")), kept);
    // Only this kind of entry was written with known bytes. A held file is empty, and on Windows
    // it could not be opened for reading while held.
    if (entry == Entry::File && !removed)
        QCOMPARE(readFile(path(name)), kept);
}

QTEST_GUILESS_MAIN(TestHexDocument)
#include "tst_hexdocument.moc"
