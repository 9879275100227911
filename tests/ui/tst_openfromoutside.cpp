// A ROM named from outside the main window, on the command line or dropped
// on it, opens as one picked in the open dialog does.

#include "forms/application.h"
#include "forms/hexeditor.h"
#include "forms/opendialog.h"
#include "forms/rxspinedit.h"
#include "starters/startertable.h"
#include "ui/Unit1.h"
#include "programwindows.h"
#include "romfixture.h"
#include "uidriver.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Travels through the data table as an int and is cast back in romOpens().
enum class Box { None, Warning, Error };

// True only when all four controls are enabled, so a negated call proves no more than that at
// least one of them is disabled.
bool fieldsEnabled()
{
    return Form1->RxSpinEdit1->isEnabled() && Form1->RxSpinEdit2->isEnabled() && Form1->RxSpinEdit3->isEnabled()
        && Form1->Button2->isEnabled();
}

// Sends a drag of data into the main window; true when the window takes it.
bool dragEnters(QMimeData *data)
{
    // The offer includes copying, moving and linking, as the window may pick among them.
    // sendEvent() returns only after the handlers have run, so the answer can be read at once.
    QDragEnterEvent enter(QPoint(180, 60), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &enter);
    return enter.isAccepted();
}

// Delivers the drop without asking whether the drag was accepted, which lets
// otherDropsAreRefused() drop what was refused. The data stays the caller's and has to live until
// the call returns.
void drop(QMimeData *data)
{
    QDropEvent event(QPointF(180, 60), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &event);
}

} // namespace

class TestOpenFromOutside : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void romOpens_data();
    void romOpens();
    void otherDropsAreRefused_data();
    void otherDropsAreRefused();

private:
    // Gives a full name inside the row's directory but creates nothing there.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The windows are reset in cleanup(), while the directory stays until the next init() replaces
    // it, so files under it outlast the windows that opened them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestOpenFromOutside::init()
{
    // Runs before each data row, so no ROM or window state carries over from one row to the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_windows = std::make_unique<ProgramWindows>();
}

void TestOpenFromOutside::cleanup()
{
    m_windows.reset();
}

void TestOpenFromOutside::romOpens_data()
{
    QTest::addColumn<bool>("dropped"); // or named on the command line
    // The test asks isNull(), not isEmpty(): only a null array means that no file is written.
    QTest::addColumn<QByteArray>("rom"); // none when null
    QTest::addColumn<int>("box");

    const struct
    {
        const char *name;
        QByteArray rom;
        Box box;
    } roms[] = {
        {"Red", retailRom(GameVersion::Red), Box::None},
        {"random bytes", romImage(retailRomSize), Box::Warning},
        {"missing file", QByteArray(), Box::Error},
    };
    // Each ROM gives one row per way in, so the three make six, such as "dropped, Red".
    for (const auto &rom : roms) {
        QTest::addRow("command line, %s", rom.name) << false << rom.rom << int(rom.box);
        QTest::addRow("dropped, %s", rom.name) << true << rom.rom << int(rom.box);
    }
}

// The same checks, warning and error box as an open through the dialog; after
// the error box the window stays empty.
void TestOpenFromOutside::romOpens()
{
    QFETCH(bool, dropped);
    QFETCH(QByteArray, rom);
    QFETCH(int, box);

    const QString fileName = path("rom.gb");
    if (!rom.isNull())
        QVERIFY(writeFile(fileName, rom));
    // The answering timer is armed before the open, since a box may come up while the open is
    // still running. The QPointer turns null if the timer is deleted elsewhere, and deleting null
    // does nothing.
    MessageBoxSeen seen;
    const QPointer<QTimer> poll = answerMessageBox(&seen);
    if (dropped) {
        // Lives only for this block, so it is gone before the waits below start.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fileName)});
        QVERIFY(dragEnters(&data));
        drop(&data);
    } else {
        Form1->openRomLater(fileName);
    }

    if (Box(box) == Box::None) {
        QTRY_VERIFY(fieldsEnabled());
        // Gives a late box 100 ms of running event loop to appear before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!seen.shown);
        // A timer left running could answer a box that belongs to a later row.
        delete poll;
    } else {
        QTRY_VERIFY(seen.shown);
        QCOMPARE(seen.caption, QStringLiteral("Quenvale"));
    }
    const QString nativeName = QDir::toNativeSeparators(fileName);
    if (Box(box) == Box::Warning) {
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.text, QStringLiteral("\"%1\" does not look like an English Pokémon Red or Blue ROM. "
                                           "Changing it may break the game.")
                                .arg(nativeName));
    }
    if (Box(box) == Box::Error) {
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.text, QStringLiteral("Could not open \"%1\": No such file or directory.").arg(nativeName));
        QVERIFY(!fieldsEnabled());
        QCOMPARE(Form1->HexEditor1->document().size(), 0);
        return;
    }
    // Both the Red row and the random bytes get here: the warning does not stop the ROM from
    // loading.
    QVERIFY(fieldsEnabled());
    QCOMPARE(Form1->HexEditor1->document().fileName(), fileName); // the file OK saves to
    QVERIFY(arrayOf(Form1->HexEditor1->document().bytes()) == rom);
    QCOMPARE(Form1->OpenDialog1->fileName(), fileName);
    // The first field's hint tells the two apart: a recognised ROM names its starter and number,
    // the random bytes get the neutral text.
    QCOMPARE(Form1->RxSpinEdit1->toolTip(),
             Box(box) == Box::None ? QStringLiteral("This starter stays Charmander (B0)")
                                   : QStringLiteral("This starter is left as it is"));
}

void TestOpenFromOutside::otherDropsAreRefused_data()
{
    QTest::addColumn<QString>("what"); // files, folder, text or web

    QTest::newRow("two files") << "files";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("text") << "text";
    QTest::newRow("a web address") << "web";
}

// Anything but one file is refused when it is dragged in, and dropping it
// all the same changes nothing.
void TestOpenFromOutside::otherDropsAreRefused()
{
    QFETCH(QString, what);

    // Both files exist and hold good ROMs, so a refusal cannot come from a missing or odd file.
    QVERIFY(writeFile(path("red.gb"), retailRom(GameVersion::Red)));
    QVERIFY(writeFile(path("blue.gb"), retailRom(GameVersion::Blue)));
    QMimeData data;
    if (what == "files")
        data.setUrls({QUrl::fromLocalFile(path("red.gb")), QUrl::fromLocalFile(path("blue.gb"))});
    // One local URL, just as for a ROM, so counting the URLs is not enough to refuse it.
    if (what == "folder")
        data.setUrls({QUrl::fromLocalFile(m_dir->path())});
    // The path of a good ROM, but as plain text and not as a URL.
    if (what == "text")
        data.setText(path("red.gb"));
    if (what == "web")
        data.setUrls({QUrl(QStringLiteral("https://example.invalid/red.gb"))});

    QVERIFY(!dragEnters(&data));
    MessageBoxSeen seen;
    const QPointer<QTimer> poll = answerMessageBox(&seen);
    drop(&data);
    // An open that was only queued by the drop would show up within this wait.
    QTest::qWait(200);
    QVERIFY(!seen.shown);
    delete poll;
    QVERIFY(!fieldsEnabled());
    QCOMPARE(Form1->HexEditor1->document().size(), 0);
    QCOMPARE(Form1->OpenDialog1->fileName(), QString());
}

int main(int argc, char *argv[])
{
    // Stands first so that it exists before init() builds any window and is destroyed after the
    // test object.
    TApplication application(argc, argv);
    TestOpenFromOutside test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_openfromoutside.moc"
