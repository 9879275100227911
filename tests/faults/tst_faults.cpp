#include "romfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Run
{
    int exitCode = -1;
    QString error;
};

// A copy of rom_tool that any user may run, wherever the build tree is.
QString toolForEveryone()
{
    static QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("rom_tool"));
    if (!QFile::exists(copy)) {
        QFile::copy(QStringLiteral(QUENVALE_ROM_TOOL), copy);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    return copy;
}

// Runs rom_tool with arguments, with fault injected into the files of
// faultDir, and as an unprivileged user when asked to and running as root.
// With callLog given, the file calls in faultDir are noted there.
Run runTool(const QStringList &arguments, const QString &fault = QString(), const QString &faultDir = QString(),
            bool unprivileged = false, const QString &callLog = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!faultDir.isEmpty()) {
        environment.insert("LD_PRELOAD", QStringLiteral(QUENVALE_FAULTSHIM));
        environment.insert("QUENVALE_FAULT", fault);
        environment.insert("QUENVALE_FAULT_DIR", faultDir);
    }
    if (!callLog.isEmpty())
        environment.insert("QUENVALE_FAULT_LOG", callLog);
    process.setProcessEnvironment(environment);
    QStringList command{QStringLiteral(QUENVALE_ROM_TOOL)};
    if (unprivileged && ::geteuid() == 0)
        command = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", toolForEveryone()};
    const QString program = command.takeFirst();
    process.start(program, command + arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void saveFaults_data();
    void saveFaults();
    void saveReachesTheDiskInOrder_data();
    void saveReachesTheDiskInOrder();
    void permissionFaults_data();
    void permissionFaults();
    void killedWhileSaving();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The injected faults find files by their real path.
    m_dir = std::make_unique<QTemporaryDir>(QFileInfo(m_dir->path()).canonicalFilePath() + "-XXXXXX");
    QVERIFY(m_dir->isValid());
}

void TestFaults::saveFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error"); // %1 stands for the ROM's path; empty: the save succeeds
    QTest::addColumn<bool>("written");  // the ROM holds the new image

    const QString notSaved = QStringLiteral("Could not save \"%1\": ");
    const struct
    {
        const char *name;
        QString fault;
        QString error;
        bool written;
    } faults[] = {
        {"no fault", "", "", true},
        {"full disk", "write-enospc", notSaved + "No space left on device", false},
        {"write fails part way", "write-partial", notSaved + "No space left on device", false},
        {"flush to disk fails", "fsync-eio", notSaved + "Input/output error", false},
        {"rename fails", "rename-eio", notSaved + "Input/output error", false},
        {"folder flush fails", "dirsync-eio",
         "Saved \"%1\", but could not make sure that it is on disk: Input/output error. If the computer loses "
         "power now, the file may go back to its old contents",
         true},
    };
    // Each fault strikes the new image written as an unnamed file, and as a
    // named one where the file system has no unnamed files.
    for (const auto &row : faults) {
        QTest::newRow(row.name) << row.fault << row.error << row.written;
        QTest::addRow("%s, no unnamed files", row.name)
            << (row.fault.isEmpty() ? QString() : row.fault + u',') + "no-unnamed-files" << row.error << row.written;
    }
    QTest::newRow("naming the new image fails") << "link-eio" << notSaved + "Input/output error" << false;
}

// The ROM file holds its old image or the whole new one, a failed save says
// which, and no temporary file is left behind.
void TestFaults::saveFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QFETCH(bool, written);

    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("rom.gb"), original));
    const Run run = runTool({"patch", path("rom.gb"), "B0", "99", "B1"}, fault, m_dir->path());

    QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QCOMPARE(run.error, error.arg(path("rom.gb")));
    QVERIFY(readFile(path("rom.gb")) == (written ? patched(original, 0xB0, 0x99, 0xB1) : original));
    QCOMPARE(entries(), QStringList{"rom.gb"});
}

void TestFaults::saveReachesTheDiskInOrder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("unnamed file") << "" << QStringList{"write", "fsync file", "link", "rename", "fsync folder"};
    QTest::newRow("no unnamed files") << "no-unnamed-files"
                                      << QStringList{"write", "fsync file", "rename", "fsync folder"};
}

// The new image is written and flushed before it is renamed over the ROM, and
// the folder is flushed after the rename, so that a power cut at any moment
// leaves the old ROM or the new one; each is done once. An unnamed image gets
// its name after the flush, just before the rename.
void TestFaults::saveReachesTheDiskInOrder()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, calls);

    QVERIFY(writeFile(path("rom.gb"), retailRom(GameVersion::Unknown, fullRomSize)));
    QTemporaryDir logDir;
    const QString log = logDir.filePath("calls.log");
    QCOMPARE(runTool({"patch", path("rom.gb"), "B0", "99", "B1"}, fault, m_dir->path(), false, log).exitCode, 0);

    QStringList made;
    for (const QByteArray &line : readFile(log).split('\n')) {
        if (!line.isEmpty() && !(line == "write" && !made.isEmpty() && made.last() == "write"))
            made << QString::fromLatin1(line); // one write may take several calls
    }
    QCOMPARE(made, calls);
}

void TestFaults::permissionFaults_data()
{
    QTest::addColumn<QString>("command"); // load or patch
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("reason");

    QTest::newRow("read-only folder") << "patch" << 0666 << 0555 << "Could not save";
    QTest::newRow("read-only file") << "patch" << 0444 << 0777 << "Could not save";
    QTest::newRow("unreadable file") << "load" << 0000 << 0777 << "Could not open";
}

// Run as an unprivileged user, for whom permissions hold.
void TestFaults::permissionFaults()
{
    QFETCH(QString, command);
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(QString, reason);

    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("rom.gb"), original));

    // First make sure the unprivileged user can open the ROM at all here.
    QCOMPARE(::chmod(QFile::encodeName(path("rom.gb")).constData(), 0644), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    if (const Run control = runTool({"load", path("rom.gb")}, QString(), QString(), true); control.exitCode != 0)
        QSKIP(qPrintable(QStringLiteral("an unprivileged user cannot reach the test folder: ") + control.error));

    QCOMPARE(::chmod(QFile::encodeName(path("rom.gb")).constData(), mode_t(fileMode)), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), mode_t(folderMode)), 0);

    QStringList arguments{command, path("rom.gb")};
    if (command == QLatin1String("patch"))
        arguments << "B0" << "99" << "B1";
    const Run run = runTool(arguments, QString(), QString(), true);

    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0700), 0);
    QCOMPARE(::chmod(QFile::encodeName(path("rom.gb")).constData(), 0600), 0);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.error.startsWith(reason), qPrintable(run.error));
    QVERIFY(readFile(path("rom.gb")) == original);
    QCOMPARE(entries(), QStringList{"rom.gb"});
}

// A ROM being saved over and over is killed at random moments; each time it
// holds one whole image: the original or one of the two patched ones. A file
// that a kill leaves is gone after the next save.
void TestFaults::killedWhileSaving()
{
    const QByteArray original = retailRom(GameVersion::Red, 4 << 20);
    const QByteArray first = patched(original, 0xB0, 0x99, 0xB1);
    const QByteArray second = patched(original, 0x01, 0x02, 0x03);
    QVERIFY(writeFile(path("rom.gb"), original));

    QRandomGenerator random(20261215);
    int seen[3] = {};
    int leftFiles = 0;
    const int rounds = 100;
    for (int round = 0; round < rounds; ++round) {
        QProcess process;
        process.start(QStringLiteral(QUENVALE_ROM_TOOL), {"patch-loop", path("rom.gb")});
        QVERIFY(process.waitForStarted());
        QThread::msleep(random.bounded(2, 120));
        process.kill();
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitStatus(), QProcess::CrashExit); // killed, not failed

        const QByteArray image = readFile(path("rom.gb"));
        const int which = image == original ? 0 : image == first ? 1 : image == second ? 2 : -1;
        QVERIFY2(which >= 0, qPrintable(QStringLiteral("round %1: a torn ROM of %2 bytes").arg(round).arg(image.size())));
        ++seen[which];
        if (const QStringList left = entries(); left != QStringList{"rom.gb"}) {
            ++leftFiles;
            qInfo("round %d left %s", round, qPrintable(left.join(u' ')));
        }
    }
    qInfo("%d kills: original %d, first image %d, second image %d, torn 0; a file left by %d", rounds, seen[0],
          seen[1], seen[2], leftFiles);
    QCOMPARE(runTool({"patch", path("rom.gb"), "B0", "99", "B1"}).exitCode, 0);
    QCOMPARE(entries(), QStringList{"rom.gb"});
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
