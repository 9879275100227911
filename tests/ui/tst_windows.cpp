/*
 * Drives the windows Form1, Form2 and Form3 with simulated typing and clicks, then checks what
 * reaches the ROM file on disk. The usual path is to write a ROM image into a temporary directory,
 * open it, type three hex bytes, click Button2, wait for Form3, click its Button1 and compare the
 * saved file. Where a message box is expected, the answer is set up before the step that raises
 * it. Each test row starts with a new directory and a new ProgramWindows, so no row sees the files
 * or fields of another.
 */
#include "forms/application.h"
#include "forms/hexeditor.h"
#include "forms/rxspinedit.h"
#include "bytes/workingcopy.h"
#include "platform/coreedge.h"
#include "starters/romprofile.h"
#include "starters/stages.h"
#include "starters/startertable.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "programwindows.h"
#include "codefixture.h"
#include "johtofixture.h"
#include "romfixture.h"
#include "uidriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The list is built anew on every call, so it holds the timers of the Form1 that exists now. Form1
// must exist, which inside a test means after init.
QList<QTimer *> stageTimers()
{
    return {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer4, Form1->Timer5};
}

} // namespace

// QtTest runs the private slots as tests, so a new test must be listed here to run at all. A slot
// ending in _data supplies the rows for the slot of the same name without the ending, and the two
// names must stay in step.
class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every data row, not just once for each test function.
    void init();
    void cleanup();

    void wholeRoadSavesTheRom();
    void shortRomReportsOnce();
    void closingEndsWithoutSaving_data();
    void closingEndsWithoutSaving();
    void cancelledOpenChangesNothing();
    void openDialogDoesNotOutliveTheOpen();
    void unexpectedRomIsNamed_data();
    void unexpectedRomIsNamed();
    void failedOpenIsReported_data();
    void failedOpenIsReported();
    void secondOpenReplacesTheFirst();
    void failedSaveIsReported();
    void changedRomIsKeptUnlessAskedTo_data();
    void changedRomIsKeptUnlessAskedTo();
    void unreadableRomIsReported();
    void johtoChange_data();
    void johtoChange();
    void fieldTyping_data();
    void fieldTyping();
    void fieldStepping_data();
    void fieldStepping();

private:
    // Only joins the name to the directory; the file need not exist. A _data slot must not call
    // this, because QtTest runs it before init, when m_dir is still null or belongs to an earlier
    // test.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Hidden files are listed so that anything a save leaves beside the ROM shows up. Folders are
    // not, which is why unreadableRomIsReported expects an empty list while a folder called rom.gb
    // stands there.
    QStringList entries() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
    // Drops the MessageBoxSeen that ProgramWindows::open returns; tests that check the warning
    // call m_windows->open themselves. An empty name plays the user cancelling the dialog.
    void open(const QString &fileName) { m_windows->open(fileName); }
    void runStagesQuickly();
    void startChange(const QString &first, const QString &second, const QString &third);

    // Declared before m_windows so that it is destroyed after it: the windows go first, then the
    // directory holding the ROM they opened. After cleanup the directory stays until the next init
    // replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // On failure this returns before the windows are made, and QtTest then leaves out the test
    // itself, so no test body runs with m_windows null.
    QVERIFY(m_dir->isValid());
    m_windows = std::make_unique<ProgramWindows>();
}

void TestWindows::cleanup()
{
    m_windows.reset();
}

// The stages follow each other as they do for the user, only without the
// second between them.
void TestWindows::runStagesQuickly()
{
    // Interval 0 fires as soon as the event loop has handled what is pending. Setting an interval
    // does not start an idle timer, so which stage runs when is still decided by the program.
    for (QTimer *timer : stageTimers())
        timer->setInterval(0);
}

// Needs an open ROM, since the fields and Button2 are disabled before that and would ignore the
// input. It does not wait for the stages; callers wait for Form3 or for a message box.
void TestWindows::startChange(const QString &first, const QString &second, const QString &third)
{
    typeInto(Form1->RxSpinEdit1, first);
    typeInto(Form1->RxSpinEdit2, second);
    typeInto(Form1->RxSpinEdit3, third);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
}

void TestWindows::wholeRoadSavesTheRom()
{
    const QByteArray original = retailRom(GameVersion::Red);
    QVERIFY(writeFile(path("red.gb"), original));
    open(path("red.gb"));
    QVERIFY(Form1->Button2->isEnabled());

    // Holds the milliseconds at which the progress bar moved, one entry for each change of its
    // value.
    QList<qint64> stepTimes;
    QElapsedTimer clock;
    // Connected before the change starts, so that the first step is recorded too.
    connect(Form2->ProgressBar1, &QProgressBar::valueChanged, this, [&] { stepTimes.append(clock.elapsed()); });
    // Started before the typing, so a recorded time can be longer than the time since the click
    // but not shorter. That suits the check below, which sets only a lower bound.
    clock.start();
    // The lower case b1 must give the same byte as B1; the comparison at the end expects 0xB1.
    startChange("B0", "99", "b1");
    QVERIFY(!Form1->isVisible());
    QVERIFY(Form2->isVisible());
    QCOMPARE(Form2->ProgressBar1->value(), 0);
    QCOMPARE(Form2->ProgressBar1->maximum(), 5);

    // Five steps of a second each already use up the five seconds that QTRY_VERIFY waits by
    // default, hence the longer limit.
    QTRY_VERIFY_WITH_TIMEOUT(Form3->isVisible(), 15000);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->ProgressBar1->value(), 5);
    QCOMPARE(stepTimes.size(), 5);
    // Step n may come no earlier than n seconds less 50 ms, so the third, at index 2, needs at
    // least 2950 ms. Nothing here limits how late a step may be, so a slow machine still passes.
    for (int step = 0; step < stepTimes.size(); ++step)
        QVERIFY2(stepTimes[step] >= 1000 * (step + 1) - 50, qPrintable(QString::number(stepTimes[step])));
    QCOMPARE(readFile(path("red.gb")), original); // nothing is written before OK

    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QVERIFY(readFile(path("red.gb")) == patched(original, 0xB0, 0x99, 0xB1));
    QCOMPARE(entries(), QStringList{"red.gb"});
}

void TestWindows::shortRomReportsOnce()
{
    // 0x20000 is 131072 bytes, too few for the change to run to its end.
    const QByteArray original = retailRom(GameVersion::Unknown, 0x20000);
    QVERIFY(writeFile(path("short.gb"), original));
    open(path("short.gb"));
    // Short intervals, but not 0: the 200 ms wait further down leaves room for ten firings, so a
    // timer left running would show itself there.
    for (QTimer *timer : stageTimers())
        timer->setInterval(20);

    // The answer is arranged first because a modal box holds up its caller until it is closed. The
    // box is filled in later through the pointer, so it has to outlive the wait.
    MessageBoxSeen box;
    answerMessageBox(&box);
    startChange("11", "22", "33");
    QTRY_VERIFY(box.shown);
    QCOMPARE(box.caption, QStringLiteral("Quenvale"));
    QCOMPARE(box.text, QStringLiteral("Invalid SelStart."));
    QCOMPARE(box.icon, QMessageBox::Critical);

    QTest::qWait(200);
    QVERIFY(!QApplication::activeModalWidget());
    // One step was counted before the error and none after it. The progress window stays open, and
    // closing it is how the user ends the program from here.
    QCOMPARE(Form2->ProgressBar1->value(), 1);
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form3->isVisible());
    for (QTimer *timer : stageTimers())
        QVERIFY(!timer->isActive());

    QVERIFY(programEnds([] { Form2->close(); }));
    QCOMPARE(readFile(path("short.gb")), original);
}

void TestWindows::closingEndsWithoutSaving_data()
{
    QTest::addColumn<int>("window"); // the window the user closes

    QTest::newRow("main window") << 1;
    QTest::newRow("progress window") << 2;
    QTest::newRow("completion window") << 3;
}

void TestWindows::closingEndsWithoutSaving()
{
    QFETCH(int, window);

    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("blue.gb"), original));
    open(path("blue.gb"));
    // Here the timers keep their normal intervals, so the progress window is still showing when it
    // is closed. The first row starts no change at all.
    if (window == 2)
        startChange("01", "02", "03");
    if (window == 3) {
        runStagesQuickly();
        startChange("01", "02", "03");
        QTRY_VERIFY(Form3->isVisible());
    }

    // The column counts windows from 1, the array from 0. In the third row the stages have all
    // run, yet the file must still be untouched, because only Button1 on Form3 writes it.
    QWidget *const windows[] = {Form1, Form2, Form3};
    QVERIFY(programEnds([&] { windows[window - 1]->close(); }));
    QCOMPARE(readFile(path("blue.gb")), original);
    QCOMPARE(entries(), QStringList{"blue.gb"});
}

void TestWindows::cancelledOpenChangesNothing()
{
    open(QString());
    for (QWidget *control : std::initializer_list<QWidget *>{Form1->RxSpinEdit1, Form1->RxSpinEdit2,
                                                             Form1->RxSpinEdit3, Form1->Button2})
        QVERIFY(!control->isEnabled());
}

// Each open has a dialog of its own, gone once the open is over, so that no
// window of it (its name completer's list) can keep the main window's input.
void TestWindows::openDialogDoesNotOutliveTheOpen()
{
    QVERIFY(writeFile(path("rom.gb"), retailRom()));
    // allWidgets also returns hidden widgets, so a dialog that was merely hidden would still be
    // counted.
    const auto dialogs = [] {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            count += qobject_cast<QFileDialog *>(widget) != nullptr;
        return count;
    };
    QCOMPARE(dialogs(), 0); // none is made before it is needed
    open(QString());
    // Retried instead of checked once, because the dialog may be deleted only when the event loop
    // runs again.
    QTRY_COMPARE(dialogs(), 0);
    open(path("rom.gb"));
    QTRY_COMPARE(dialogs(), 0);
    QVERIFY(Form1->Button2->isEnabled());
}

void TestWindows::unexpectedRomIsNamed_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<QByteArray>("changed"); // by 01, 02 and 03
    QTest::addColumn<QString>("lacks");      // what the warning says the ROM lacks

    QByteArray disagreeing = retailRom();
    // Changes a single place from the patch table, so it no longer agrees with the other places
    // for the same starter.
    disagreeing[qsizetype(starterPatchTable.front().offset)] = char(0x99);
    const QList<CodeMove> moves{labMove, trainersMove, route22Move, titleMove, titleBallMove};
    // The expected result is made from the row's own ROM, so any byte outside the starter places
    // must come through the change as it was, odd ones included.
    const auto row = [](const char *name, const QByteArray &rom, bool warned, const QString &lacks = QString()) {
        QTest::newRow(name) << rom << warned << patched(rom, 0x01, 0x02, 0x03) << lacks;
    };
    row("English Red or Blue", retailRom(), false);
    row("changed before", patched(retailRom(), 0x54, 0xA5, 0x15), false);
    // Added without the helper, which would expect the bytes at their usual offsets; here they
    // have to land in the moved code.
    QTest::newRow("built with its code elsewhere")
        << withMoves(retailRom(), moves) << false << patchedWithMoves(retailRom(), moves, 0x01, 0x02, 0x03) << QString();
    QByteArray noFirstParties = retailRom();
    // Two bytes replace two bytes, so everything behind them keeps its offset.
    noFirstParties.replace(0x3A1FF, 2, QByteArray::fromHex("ff00"));
    row("without the rival's first parties", noFirstParties, true,
        QStringLiteral(" (its Poké Balls are found, but not: the rival's first parties)"));
    row("starters disagree", disagreeing, true);
    row("other bytes", romImage(retailRomSize), true);
    // Pins the edge: one byte under recognisableRomSize must already bring the warning.
    row("too short", retailRom(GameVersion::Red, recognisableRomSize - 1), true);
}

// A ROM that does not look like English Red or Blue is named in a warning
// before anything is changed; the user may still change it.
void TestWindows::unexpectedRomIsNamed()
{
    QFETCH(QByteArray, rom);
    QFETCH(bool, warned);
    QFETCH(QByteArray, changed);
    QFETCH(QString, lacks);

    QVERIFY(writeFile(path("rom.gb"), rom));
    const MessageBoxSeen warning = m_windows->open(path("rom.gb"));
    QCOMPARE(warning.shown, warned);
    if (warned) {
        QCOMPARE(warning.caption, QStringLiteral("Quenvale"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        QCOMPARE(warning.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Passing both values in one arg call fills the places in a single pass, so a percent sign
        // in the path is not taken for a place. In most rows the second value is empty and the
        // full stop follows ROM directly.
        QCOMPARE(warning.text, QStringLiteral("\"%1\" does not look like an English Pokémon Red or Blue ROM%2. "
                                              "Changing it may break the game.")
                                   .arg(QDir::toNativeSeparators(path("rom.gb")), lacks));
    }
    // The controls are enabled whether or not there was a warning.
    for (QWidget *control : std::initializer_list<QWidget *>{Form1->RxSpinEdit1, Form1->RxSpinEdit2,
                                                             Form1->RxSpinEdit3, Form1->Button2})
        QVERIFY(control->isEnabled());
    // For these ROMs only the warning and the controls are checked; shortRomReportsOnce covers
    // starting a change on one that is too short.
    if (rom.size() < fullRomSize)
        return;

    runStagesQuickly();
    startChange("01", "02", "03");
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QVERIFY(readFile(path("rom.gb")) == changed);
}

void TestWindows::failedOpenIsReported_data()
{
    QTest::addColumn<bool>("goodRomFirst");
    QTest::addColumn<bool>("vanishes"); // the file goes between the dialog and the load

    QTest::newRow("first open") << false << false;
    QTest::newRow("after a good ROM") << true << false;
    QTest::newRow("vanishing file after a good ROM") << true << true;
}

void TestWindows::failedOpenIsReported()
{
    QFETCH(bool, goodRomFirst);
    QFETCH(bool, vanishes);

    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("good.gb"), original));
    if (goodRomFirst)
        open(path("good.gb"));
    // The file must be there while the dialog picks it. The callable given to open below then
    // removes it, so the load fails and not the choice.
    if (vanishes)
        QVERIFY(writeFile(path("missing.gb"), original));

    MessageBoxSeen box;
    answerMessageBox(&box);
    m_windows->open(path("missing.gb"), [&] {
        if (vanishes)
            QFile::remove(path("missing.gb"));
    });
    QTRY_VERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Could not open \"%1\": No such file or directory.")
                           .arg(QDir::toNativeSeparators(path("missing.gb"))));
    // A failed open leaves the controls as they were: still disabled on a first open, still
    // enabled when a good ROM was open.
    QCOMPARE(Form1->Button2->isEnabled(), goodRomFirst);
    QCOMPARE(Form1->RxSpinEdit1->isEnabled(), goodRomFirst);
    if (!goodRomFirst)
        return;

    // The later save still goes to the ROM that loaded, not to the new name.
    runStagesQuickly();
    startChange("0A", "0B", "0C");
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QVERIFY(readFile(path("good.gb")) == patched(original, 0x0A, 0x0B, 0x0C));
    QVERIFY(!QFile::exists(path("missing.gb")));
}

void TestWindows::secondOpenReplacesTheFirst()
{
    const QByteArray first = retailRom(GameVersion::Red);
    const QByteArray second = retailRom(GameVersion::Blue);
    QVERIFY(writeFile(path("first.gb"), first));
    QVERIFY(writeFile(path("second.gbc"), second));
    open(path("first.gb"));
    open(path("second.gbc"));

    runStagesQuickly();
    // A single digit is the low one: F means 0x0F, not 0xF0.
    startChange("1", "F", "0");
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QCOMPARE(readFile(path("first.gb")), first);

    // "0" keeps the third starter Bulbasaur.
    QVERIFY(readFile(path("second.gbc")) == patched(second, 0x01, 0x0F, 0x99));
}

void TestWindows::failedSaveIsReported()
{
    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("locked.gb"), original));
    open(path("locked.gb"));
    // Taken away only after the open, so that loading succeeds and the save is what fails.
    QVERIFY(QFile::setPermissions(path("locked.gb"), QFile::ReadOwner | QFile::ReadGroup));
    runStagesQuickly();
    startChange("01", "02", "03");
    QTRY_VERIFY(Form3->isVisible());

    MessageBoxSeen box;
    answerMessageBox(&box);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QTRY_VERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Could not save \"%1\": The file is read-only.")
                           .arg(QDir::toNativeSeparators(path("locked.gb"))));
    // The completion window stays after a failed save, so the change is not lost and the user can
    // try again.
    QVERIFY(Form3->isVisible());
    QCOMPARE(readFile(path("locked.gb")), original);
    QCOMPARE(entries(), QStringList{"locked.gb"});

    // Once the file may be written again, OK saves and ends the program.
    QVERIFY(QFile::setPermissions(path("locked.gb"), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QVERIFY(readFile(path("locked.gb")) == patched(original, 0x01, 0x02, 0x03));
}

void TestWindows::changedRomIsKeptUnlessAskedTo_data()
{
    QTest::addColumn<bool>("deleted"); // or written over with other bytes
    // The %1 is filled in by the test itself, since the directory of the row does not exist yet
    // when the rows are made.
    QTest::addColumn<QString>("question");

    QTest::newRow("changed") << false
                             << "\"%1\" was changed by another program since Quenvale opened it; saving now loses "
                                "what that program wrote. Save over it all the same?";
    QTest::newRow("deleted") << true
                             << "\"%1\" was deleted or renamed by another program since Quenvale opened it. "
                                "Save the changed ROM under that name all the same?";
}

void TestWindows::changedRomIsKeptUnlessAskedTo()
{
    QFETCH(bool, deleted);
    QFETCH(QString, question);

    const QByteArray original = retailRom(GameVersion::Red);
    QVERIFY(writeFile(path("red.gb"), original));
    open(path("red.gb"));
    runStagesQuickly();
    startChange("54", "A5", "15");
    QTRY_VERIFY(Form3->isVisible());

    // Another program's change while Done shows.
    const QByteArray others = patched(original, 0x66, 0, 0);
    // Both ways take place after the open and before the save, and the save is where the program
    // has to notice them.
    QVERIFY(deleted ? QFile::remove(path("red.gb")) : writeFile(path("red.gb"), others));

    MessageBoxSeen box;
    answerMessageBoxWith(QMessageBox::No, &box);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QTRY_VERIFY(box.shown);
    QCOMPARE(box.caption, QStringLiteral("Quenvale"));
    QCOMPARE(box.text, question.arg(QDir::toNativeSeparators(path("red.gb"))));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is both the default and the escape button, so neither Enter nor Esc overwrites the other
    // program's work.
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(box.escapeButton, QMessageBox::No);
    QVERIFY(Form3->isVisible());
    // After No the disk is as the other program left it: a deleted ROM is not created again, and a
    // changed one keeps its new bytes.
    QCOMPARE(entries(), deleted ? QStringList() : QStringList{"red.gb"});
    if (!deleted)
        QVERIFY(readFile(path("red.gb")) == others);

    // Asked again, Yes saves the change as usual.
    MessageBoxSeen again;
    answerMessageBoxWith(QMessageBox::Yes, &again);
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    QVERIFY(again.shown);
    // The result is built from the ROM as it was opened, so the other program's 0x66 is gone, just
    // as the question warned. A deleted file is created again with the same content.
    QVERIFY(readFile(path("red.gb")) == patched(original, 0x54, 0xA5, 0x15));
    QCOMPARE(entries(), QStringList{"red.gb"});
}

void TestWindows::unreadableRomIsReported()
{
    const QByteArray original = retailRom(GameVersion::Unknown, fullRomSize);
    QVERIFY(writeFile(path("rom.gb"), original));
    open(path("rom.gb"));
    runStagesQuickly();
    startChange("01", "02", "03");
    QTRY_VERIFY(Form3->isVisible());
    // A folder in its place cannot be read, even by root.
    QVERIFY(QFile::remove(path("rom.gb")));
    QVERIFY(QDir(m_dir->path()).mkdir("rom.gb"));

    MessageBoxSeen box;
    answerMessageBox(&box);
    QTest::mouseClick(Form3->Button1, Qt::LeftButton);
    QTRY_VERIFY(box.shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text, QStringLiteral("Could not read \"%1\": Is a directory.")
                           .arg(QDir::toNativeSeparators(path("rom.gb"))));
    QVERIFY(Form3->isVisible());
    // The failed save must neither replace the folder nor leave anything inside it.
    QVERIFY(QFileInfo(path("rom.gb")).isDir());
    QCOMPARE(QDir(path("rom.gb")).isEmpty(), true);
    QCOMPARE(entries(), QStringList());
}

void TestWindows::johtoChange_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("refusal"); // empty: the change is made

    QTest::newRow("a number, kept, a number") << QStringList{"19", "0", "97"} << QString();
    // One refused byte stops the whole change: the valid 19 in the first field is not written
    // either.
    QTest::newRow("the egg") << QStringList{"19", "FD", "0"}
                             << QStringLiteral("FD (the egg) is no Pok\u00e9mon of Gold, Silver or Crystal.");
    QTest::newRow("FF") << QStringList{"0", "0", "FF"}
                        << QStringLiteral("FF is no Pok\u00e9mon of Gold, Silver or Crystal.");
}

// A Gold ROM opens without a warning and changes as the core changes it; a
// byte that is no Pokémon of the game is refused, naming it, and nothing is
// written.
void TestWindows::johtoChange()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, refusal);

    const Bytes gold = JohtoFixture{}.build();
    QVERIFY(writeFile(path("gold.gbc"), qtBytes(gold).toByteArray()));
    const MessageBoxSeen warning = m_windows->open(path("gold.gbc"));
    QVERIFY(!warning.shown);
    runStagesQuickly();
    MessageBoxSeen box;
    if (!refusal.isEmpty())
        answerMessageBox(&box);
    startChange(fields[0], fields[1], fields[2]);
    if (!refusal.isEmpty()) {
        QTRY_VERIFY(box.shown);
        QCOMPARE(box.text, refusal);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(Form1->isVisible());
        // The refusal comes at the click, before any stage starts, so the main window stays and
        // the fields can be corrected.
        QVERIFY(!Form2->isVisible());
        QVERIFY(readFile(path("gold.gbc")) == qtBytes(gold).toByteArray());
        return;
    }
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    // The expected bytes come from running the stages directly on a copy, so this checks that the
    // windows and the core agree, not what the right bytes are. The texts repeat the one accepted
    // row; a further accepted row would need its own.
    WorkingCopy changed(gold);
    performStages(changed, profileOf(gold), FieldTexts{"19", "0", "97"});
    QVERIFY(readFile(path("gold.gbc")) == qtBytes(changed.bytes()).toByteArray());
}

void TestWindows::fieldTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("two digits") << "B0" << "B0";
    QTest::newRow("lower case") << "b0" << "b0";
    // Signs are accepted and do not count towards the limit of two digits, so four characters fit
    // here.
    QTest::newRow("signs") << "+-B0" << "+-B0";
    QTest::newRow("third digit refused") << "1A5" << "1A";
    // Only the 9 is a hex digit or a sign; the g, the spaces, the x, the exclamation mark and the
    // full stop are dropped one by one as they are typed.
    QTest::newRow("other characters refused") << "g x!9." << "9";
}

void TestWindows::fieldTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QCOMPARE(Form1->RxSpinEdit1->text(), QStringLiteral("0"));
    // Sixteen bytes are enough, because even a ROM that is not recognised enables the fields and
    // no change is started here.
    QVERIFY(writeFile(path("rom.gb"), romImage(16)));
    open(path("rom.gb"));
    typeInto(Form1->RxSpinEdit1, typed);
    QCOMPARE(Form1->RxSpinEdit1->text(), shown);

    // Neither leaving the field nor Enter rewrites it.
    QTest::keyClick(Form1->RxSpinEdit1, Qt::Key_Return);
    Form1->Button1->setFocus();
    QCOMPARE(Form1->RxSpinEdit1->text(), shown);
}

void TestWindows::fieldStepping_data()
{
    QTest::addColumn<int>("field"); // 1 to 3
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("shown");

    QTest::newRow("up to 9") << 2 << "0" << int(Qt::Key_Up) << 9 << "9";
    QTest::newRow("up to A") << 2 << "9" << int(Qt::Key_Up) << 1 << "A";
    // The text is read as hex 14, one more is 15, and that is written back as F, without the zero
    // that was typed.
    QTest::newRow("upper case, no leading zero") << 3 << "0e" << int(Qt::Key_Up) << 1 << "F";
    // The first press reaches FF and the other two change nothing; the value does not wrap round
    // to 0.
    QTest::newRow("stops at FF") << 3 << "FE" << int(Qt::Key_Up) << 3 << "FF";
    // 10 is hex for 16, so one less is 15, shown as F.
    QTest::newRow("down to F") << 2 << "10" << int(Qt::Key_Down) << 1 << "F";
    QTest::newRow("stops at 0") << 2 << "1" << int(Qt::Key_Down) << 3 << "0";
    // A sign keeps the text from counting as a number, so the step starts from 0 and gives 1, not
    // 6.
    QTest::newRow("not a number counts as 0") << 3 << "+5" << int(Qt::Key_Up) << 1 << "1";
    // Counted as 0 there is nothing below to step to, and the text is left alone instead of being
    // rewritten as 0.
    QTest::newRow("not a number stays going down") << 3 << "+" << int(Qt::Key_Down) << 1 << "+";
    QTest::newRow("first field ignores Up") << 1 << "7" << int(Qt::Key_Up) << 2 << "7";
}

void TestWindows::fieldStepping()
{
    QFETCH(int, field);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, shown);

    QVERIFY(writeFile(path("rom.gb"), romImage(16)));
    open(path("rom.gb"));
    TRxSpinEdit *const fields[] = {Form1->RxSpinEdit1, Form1->RxSpinEdit2, Form1->RxSpinEdit3};
    TRxSpinEdit *const edit = fields[field - 1];
    typeInto(edit, start);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(edit->text(), shown);

    // The arrows beside the text step every field, the first one included.
    QStyleOptionSpinBox option;
    // The style is asked where it draws the up arrow for this very widget, so the click hits it
    // whatever style or size is in use.
    option.initFrom(edit);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled;
    const QRect up = edit->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, edit);
    // Starting one below the top tells a click that worked from one that missed, which would leave
    // FE. It also clears away what the key presses left.
    typeInto(edit, "FE");
    QTest::mouseClick(edit, Qt::LeftButton, {}, up.center());
    QCOMPARE(edit->text(), QStringLiteral("FF"));
}

int main(int argc, char *argv[])
{
    // Must come before the test object and any window, as Qt needs an application object before
    // widgets are made. Being declared first, it is also destroyed last.
    TApplication application(argc, argv);
    TestWindows test;
    // The result is the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windows.moc"
