/*
 * Tests the dialog that picks a Pokémon for a starter field, in two ways. Some tests build a
 * PokemonChooser on an image in memory, show it without blocking and read its list and card
 * directly. The others open a ROM file in the main window and ask a field for the chooser; that
 * call blocks until the chooser closes, so a poll that works the open chooser is started first and
 * leaves its findings in local variables. Two of them go on to run the whole change and compare
 * the saved file.
 */
#include "forms/application.h"
#include "forms/rxspinedit.h"
#include "game/gametables.h"
#include "game/species.h"
#include "platform/coreedge.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/picturebox.h"
#include "ui/pokemonchooser.h"
#include "picturefixture.h"
#include "programwindows.h"
#include "johtofixture.h"
#include "romfixture.h"
#include "johto/johtofinder.h"
#include "uidriver.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Counts every item of the list, so the tests on filtering also require that rows filtered out are
// gone from the list and not merely hidden.
QStringList rows(const PokemonChooser &chooser)
{
    QStringList texts;
    for (int row = 0; row < chooser.list()->count(); ++row)
        texts << chooser.list()->item(row)->text();
    return texts;
}

// A list can keep a current item that is not selected, so both are asked for; an empty string
// stands for no selection.
QString selectedRow(const PokemonChooser &chooser)
{
    const QListWidgetItem *const item = chooser.list()->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

// allWidgets() also holds hidden widgets, so this finds a chooser that has closed but is not yet
// deleted. That is why tests wait with QTRY_VERIFY for the list to become empty after a chooser
// has run.
QList<PokemonChooser *> choosers()
{
    QList<PokemonChooser *> found;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *chooser = qobject_cast<PokemonChooser *>(widget))
            found << chooser;
    }
    return found;
}

// What the chooser's card shows: the picture's accessible name, then the
// texts under it.
QStringList cardTexts(const PokemonChooser &chooser)
{
    const PokemonCard *const card = chooser.card();
    return {QAccessible::queryAccessibleInterface(card->picture())->text(QAccessible::Name), card->nameLabel()->text(),
            card->numberLabel()->text(), card->typesLabel()->text()};
}

// What the card tells under the types: the base stats, the moves at level
// 5, the sentence when none deals damage, and the evolutions.
QStringList cardFacts(const PokemonChooser &chooser)
{
    const PokemonCard *const card = chooser.card();
    QStringList texts;
    for (const QLabel *label : {card->statsLabel(), card->movesLabel(), card->attackLabel(), card->evolutionsLabel()}) {
        // queryAccessibleInterface() takes a pointer to a non-const object, though nothing is
        // changed here. The accessible name is read rather than text() because it is what a screen
        // reader speaks.
        QAccessibleInterface *const read = QAccessible::queryAccessibleInterface(const_cast<QLabel *>(label));
        // A hidden label leaves an empty string in its place, so the result has four entries in a
        // fixed order and an expected list shows which part of the card is missing.
        texts << (label->isVisibleTo(card) ? read->text(QAccessible::Name) : QString());
    }
    return texts;
}

// The labels of the card whose text does not fit in them.
QStringList clippedLabels(const PokemonChooser &chooser)
{
    QStringList clipped;
    for (const QLabel *label : chooser.card()->findChildren<QLabel *>()) {
        // No wrap flag is given, so the text has to fit with the line breaks it carries itself, as
        // in the list of moves.
        const QRect needed = label->fontMetrics().boundingRect(label->contentsRect(), int(label->alignment()), label->text());
        if (label->isVisibleTo(&chooser) && !label->contentsRect().contains(needed))
            clipped << QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
                           .arg(label->text())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(label->contentsRect().width())
                           .arg(label->contentsRect().height());
    }
    return clipped;
}

// Why the picture on screen is not the fixture's picture of a Pokédex number
// in its colours, each pixel a square of whole device pixels; "" when it is.
QString pictureMismatch(PictureBox *box, int dexNumber)
{
    const QImage shown = box->grab().toImage();
    // The scale comes from the ratio of the screen the box is on, so the same check works on a
    // scaled desktop: at 100 % a picture pixel covers 2 x 2 device pixels, at 200 % it covers 4 x
    // 4.
    const int scale = PictureBox::devicePixelsPerPixel(box->devicePixelRatioF());
    if (shown.size() != QSize(pictureFrameSize, pictureFrameSize) * scale)
        return QStringLiteral("%1 x %2 device pixels").arg(shown.width()).arg(shown.height());
    const FrameShades shades = fixtureFrame(dexNumber);
    const std::array<Rgb, 4> colours = fixtureColours(dexNumber);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The whole-number divisions map each device pixel back to its picture pixel, stored
            // row by row. At scale 2, device pixel x 5, y 3 is column 2 of row 1, so the shade at
            // pictureFrameSize + 2 picks the colour. A smoothed edge would give a colour between
            // two of the four and fail.
            const Rgb &colour = colours[shades[y / scale * pictureFrameSize + x / scale]];
            if (shown.pixel(x, y) != qRgb(colour.red, colour.green, colour.blue))
                return QStringLiteral("device pixel %1, %2").arg(x).arg(y);
        }
    }
    return QString();
}

// Runs action on the chooser once it is open, and tells it whether the
// search line had the keys by then; returns the poll that waits for it (it
// deletes itself once it has run).
QTimer *whenChooserOpens(std::function<void(PokemonChooser *, bool searchHasFocus)> action)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    // The tick count lives in the lambda, which is why it is mutable. It counts just the ticks on
    // which the chooser is visible but its search line has no focus, so time spent waiting for the
    // window is not held against it.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action), ticks = 0]() mutable {
        auto *chooser = qobject_cast<PokemonChooser *>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        const bool searchHasFocus = QApplication::focusWidget() == chooser->searchLine();
        // After 100 such ticks, about a second, the action runs all the same with false. The
        // chooser blocks its caller, so giving up without running the action would leave the test
        // hanging instead of failing.
        if (searchHasFocus || ++ticks > 100) {
            // Stopped before the action, whose clicks and keys can let further timer events
            // through and would otherwise start it a second time.
            poll->stop();
            poll->deleteLater();
            action(chooser, searchHasFocus);
        }
    });
    poll->start();
    return poll;
}

// The ways a field asks for the chooser: keys, or the first entry of its
// context menu, opened with the Menu key or Shift+F10.
enum class Opening { F4, AltDown, MenuKey, ShiftF10 };

// Callers look at what their poll gathered as soon as this returns, so the whole visit to the
// chooser takes place inside the key click or the menu event sent here.
void askForChooser(TRxSpinEdit *field, Opening how)
{
    switch (how) {
    case Opening::F4:
        QTest::keyClick(field, Qt::Key_F4);
        return;
    case Opening::AltDown:
        QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
        return;
    case Opening::MenuKey:
    case Opening::ShiftF10:
        break;
    }
    // Down and Return take the menu's first entry, as the user would.
    const QPointer<QTimer> poll = new QTimer(qApp);
    poll->setInterval(10);
    // The poll must be running before the menu is asked for, because the menu holds the call below
    // until it closes. It stops itself before sending the keys, since Return opens the chooser
    // from within this very call and more ticks follow there.
    QObject::connect(poll, &QTimer::timeout, poll, [poll = poll.data()] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            poll->stop();
            poll->deleteLater();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    });
    poll->start();
    if (how == Opening::ShiftF10) {
        QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // What the window system sends for the Menu key.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, field->rect().center(),
                                field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &event);
    }
    // When the menu did open, the deferred deletion may already have run; the QPointer is then
    // null and deleting it does nothing. Otherwise this removes the poll, so that it cannot press
    // keys in a menu of a later test.
    delete poll.data(); // the menu never opened
}

} // namespace

// Lets the enum travel as a column of test data. It has to stand at global scope, outside the
// unnamed namespace that holds the enum.
Q_DECLARE_METATYPE(Opening)

class TestChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filter_data();
    void filter();
    void johtoFilter_data();
    void johtoFilter();
    void rowsShowWhole_data();
    void rowsShowWhole();
    void upAndDownMoveFromTheSearchLine();
    void readsAsADialog();
    void contextMenuKeepsTheFieldsEntries();
    void pick_data();
    void pick();
    void johtoPickByCard();
    void leaveWithoutPicking_data();
    void leaveWithoutPicking();
    void opensOnTheFieldsSpecies_data();
    void opensOnTheFieldsSpecies();
    void disabledFieldOpensNothing_data();
    void disabledFieldOpensNothing();
    void pictureFollowsTheSelection_data();
    void pictureFollowsTheSelection();
    void pictureIsAnImage();
    void emptyFrame_data();
    void emptyFrame();
    void cardTellsWhatOakGives_data();
    void cardTellsWhatOakGives();
    void randomPicksAShownRow();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramWindows> m_windows;
};

// Writes no ROM, unlike the directory it prepares might suggest: each test that opens one writes
// the image it needs. The windows are needed even by tests that build a chooser themselves, as
// they pass Form1 for its parent.
void TestChooser::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_windows = std::make_unique<ProgramWindows>();
}

void TestChooser::cleanup()
{
    // Closes the windows while the ROM's directory is still there. Choosers built by a test are
    // local variables and have left Form1 by this time, so they are not destroyed twice.
    m_windows.reset();
}

void TestChooser::filter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows"); // the first one is selected

    QTest::newRow("part of a name") << "pika" << QStringList{"No. 025  Pikachu  (54)"};
    // A name that matches in full comes before one that merely begins with the text, although
    // Mewtwo's Pokédex number is the lower one. Case does not matter.
    QTest::newRow("whole name first") << "MEW" << QStringList{"No. 151  Mew  (15)", "No. 150  Mewtwo  (83)"};
    QTest::newRow("punctuation and space") << "mr mime" << QStringList{"No. 122  Mr. Mime  (2A)"};
    QTest::newRow("apostrophe left out") << "farfetchd" << QStringList{"No. 083  Farfetch'd  (40)"};
    QTest::newRow("gender signs") << "nidoran"
                                  << QStringList{QString::fromUtf8("No. 029  Nidoran♀  (0F)"),
                                                 QString::fromUtf8("No. 032  Nidoran♂  (03)")};
    // The digits are looked for within the three-digit number, so 25 finds both 025 and 125. The
    // number in brackets is the species number the ROM uses, in hexadecimal.
    QTest::newRow("Pokédex number") << "25" << QStringList{"No. 025  Pikachu  (54)", "No. 125  Electabuzz  (35)"};
    QTest::newRow("nothing found") << "agumon" << QStringList{};
}

// Typing filters the list, best match first and selected; with nothing found
// Return picks nothing and the chooser stays.
void TestChooser::filter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);

    // The empty braces stand for no open ROM, so the names and numbers come from the program
    // itself. show() returns at once, unlike a modal run, so the test can send keys and look at
    // the result line by line.
    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {}, Form1);
    chooser.show();
    // The leading :: reaches the helper function, which the fetched column of the same name hides
    // here.
    QCOMPARE(::rows(chooser).size(), 151);
    QCOMPARE(::rows(chooser).front(), QStringLiteral("No. 001  Bulbasaur  (99)"));
    QTest::keyClicks(chooser.searchLine(), typed);
    QCOMPARE(::rows(chooser), rows);
    // value(0) gives an empty string for an empty list, which is also what selectedRow() gives
    // when nothing is selected, so the row without a match needs no case of its own.
    QCOMPARE(selectedRow(chooser), rows.value(0));
    QCOMPARE(chooser.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled(), !rows.isEmpty());

    QTest::keyClick(chooser.searchLine(), Qt::Key_Return);
    // Rejected is also the result a dialog has before it is closed, so the check on visibility
    // below is what tells a chooser that stayed open from one that was cancelled.
    QCOMPARE(chooser.result(), rows.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    QCOMPARE(chooser.isVisible(), rows.isEmpty());
}

void TestChooser::rowsShowWhole_data()
{
    QTest::addColumn<bool>("gold");

    QTest::newRow("Red") << false;
    QTest::newRow("Gold, with its names in capitals") << true;
}

// Every row shows whole, its species number at the end included, without
// scrolling sideways.
void TestChooser::rowsShowWhole()
{
    QFETCH(bool, gold);

    const Bytes rom = gold ? JohtoFixture{}.build() : coreBytes(retailRom());
    // A Gold image also needs the places of its starters, which findJohtoStarters() works out from
    // the bytes; for Red that member is left at its default.
    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt,
                           gold ? OpenRom{rom, true, findJohtoStarters(rom)} : OpenRom{rom, true}, Form1);
    chooser.show();
    // The list gets its real width when the window is laid out and shown; measured earlier, the
    // viewport could still have a provisional size.
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QListWidget *const list = chooser.list();
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        // The viewport is what remains beside a scroll bar that takes up room, so a row that fits
        // the list but would run under the bar fails.
        QVERIFY2(list->fontMetrics().horizontalAdvance(text) <= list->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(list->viewport()->width())));
    }
}

void TestChooser::johtoFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows"); // the first one is picked

    // Here the bracketed number is the Pokédex number itself in hexadecimal: 151 is 9 x 16 + 7,
    // hence 97, where the same Pokémon has 15 in Red.
    QTest::newRow("a whole name") << "mew" << QStringList{"No. 151  MEW  (97)"};
    QTest::newRow("the start of names") << "CH" << QStringList{"No. 152  CHIKORITA  (98)"};
    QTest::newRow("a Pokédex number") << "155" << QStringList{"No. 155  CYNDAQUIL  (9B)"};
    QTest::newRow("Red's name, not here") << "bulbasaur" << QStringList{};
}

// On a Gold ROM the chooser lists its own species, as the ROM names them, by
// its Pokédex numbers, which are its species numbers; the pick is that number.
void TestChooser::johtoFilter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);

    const Bytes gold = JohtoFixture{}.build();
    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {gold, true, findJohtoStarters(gold)}, Form1);
    chooser.show();
    QCOMPARE(::rows(chooser).size(), 251);
    // Rows count from 0 and Pokédex numbers from 1, so row 0x18, or 24, holds No. 025, whose
    // species number is 0x19.
    QCOMPARE(::rows(chooser)[0x18], QStringLiteral("No. 025  PIKACHU  (19)"));
    QTest::keyClicks(chooser.searchLine(), typed);
    QCOMPARE(::rows(chooser), rows);
    if (typed == "155") {
        // The card of the selected row, from the ROM's tables.
        const QList<QLabel *> labels = chooser.card()->findChildren<QLabel *>();
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        // The labels are searched in any order, so this row of data checks that the name, number
        // and type are on the card and not how they are arranged.
        QVERIFY2(texts.contains("CYNDAQUIL") && texts.contains("No. 155") && texts.contains("FIRE"),
                 qPrintable(texts.join('|')));
    }
    QTest::keyClick(chooser.searchLine(), Qt::Key_Return);
    QCOMPARE(chooser.picked().has_value(), !rows.isEmpty());
    // Takes the two digits before the closing bracket: from "No. 155  CYNDAQUIL  (9B)" the last
    // three characters are "9B)", of which two are kept, and the pick 155 prints as 9B. The
    // expected rows need numbers of at least 0x10, as number() adds no leading zero.
    if (!rows.isEmpty())
        QCOMPARE(QString::number(*chooser.picked(), 16).toUpper(), rows.front().mid(rows.front().size() - 3, 2));
}

// The filter leaves Charmander, Charmeleon and Charizard, in that order and with the first
// selected. Down twice and Up once therefore end on the second, and the search text must come
// through unchanged, since the keys are meant for the list while the focus stays in the line.
void TestChooser::upAndDownMoveFromTheSearchLine()
{
    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {}, Form1);
    chooser.show();
    QTest::keyClicks(chooser.searchLine(), "char");
    QTest::keyClick(chooser.searchLine(), Qt::Key_Down);
    QTest::keyClick(chooser.searchLine(), Qt::Key_Down);
    QTest::keyClick(chooser.searchLine(), Qt::Key_Up);
    QCOMPARE(selectedRow(chooser), QStringLiteral("No. 005  Charmeleon  (B2)"));
    QCOMPARE(chooser.searchLine()->text(), QStringLiteral("char"));
    QTest::keyClick(chooser.searchLine(), Qt::Key_Return);
    QCOMPARE(chooser.picked(), std::optional<quint8>(0xB2));
}

// A dialog named by its caption; the search line and the list are named, the
// rows read as they show, and Tab goes from the search line to the list,
// Random and then the other buttons.
void TestChooser::readsAsADialog()
{
    QVERIFY(writeFile(m_dir->filePath("rom.gb"), romImage(16)));
    m_windows->open(m_dir->filePath("rom.gb"));
    typeInto(Form1->RxSpinEdit2, "54");
    QStringList failures;
    // Failures are gathered and judged at the end, because QVERIFY would return from the lambda
    // alone: the chooser would stay open and the key click that opened it would not come back.
    const auto check = [&](bool ok, const QString &what) {
        if (!ok)
            failures << what;
    };
    whenChooserOpens([&](PokemonChooser *chooser, bool searchHasFocus) {
        QAccessibleInterface *const dialog = QAccessible::queryAccessibleInterface(chooser);
        check(dialog->role() == QAccessible::Dialog, "role");
        check(dialog->text(QAccessible::Name) == QStringLiteral("Second Pokémon"), dialog->text(QAccessible::Name));
        check(QAccessible::queryAccessibleInterface(chooser->searchLine())->text(QAccessible::Name) == "Search",
              "search line's name");
        QAccessibleInterface *const list = QAccessible::queryAccessibleInterface(chooser->list());
        check(list->role() == QAccessible::List, "list's role");
        check(list->childCount() == 151, "rows read");
        // Child 24 is the 25th row, Pikachu in a list by Pokédex number; no filter is set, so the
        // rows stand in full order.
        check(list->child(24)->role() == QAccessible::ListItem, "row's role");
        check(list->child(24)->text(QAccessible::Name) == QStringLiteral("No. 025  Pikachu  (54)"),
              list->child(24)->text(QAccessible::Name));

        check(searchHasFocus, "focus on opening");
        QTest::keyClick(chooser->searchLine(), Qt::Key_Tab);
        check(QApplication::focusWidget() == chooser->list(), "Tab to the list");
        QTest::keyClick(chooser->list(), Qt::Key_Tab);
        check(QApplication::focusWidget() == chooser->randomButton(), "Tab to Random");
        QTest::keyClick(chooser->randomButton(), Qt::Key_Tab);
        check(QApplication::focusWidget() == chooser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
              "Tab to OK");
        // Closes the chooser so that the F4 click below can return. It must be reached whatever
        // the checks above found, which is another reason why they do not return early.
        chooser->reject();
    });
    QTest::keyClick(Form1->RxSpinEdit2, Qt::Key_F4);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

// Opens the menu as a mouse would and closes it without choosing, then compares its entries: the
// chooser's own entry first, a line, and after that the entries a spin field has anyway.
void TestChooser::contextMenuKeepsTheFieldsEntries()
{
    QVERIFY(writeFile(m_dir->filePath("rom.gb"), romImage(16)));
    m_windows->open(m_dir->filePath("rom.gb"));
    QStringList entries;
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            poll->stop();
            for (const QAction *action : menu->actions())
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            menu->close();
        }
    });
    poll->start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, Form1->RxSpinEdit2->rect().center(),
                            Form1->RxSpinEdit2->mapToGlobal(Form1->RxSpinEdit2->rect().center()));
    QApplication::sendEvent(Form1->RxSpinEdit2, &event);
    // The poll holds references to local variables, so it has to be gone before they are, also
    // when no menu came up.
    delete poll;
    QCOMPARE(entries.value(0), QStringLiteral("Choose Pokémon…"));
    QCOMPARE(entries.value(1), QStringLiteral("-"));
    // Compared with their & marks and the shortcut after the tab, which are part of an action's
    // text.
    for (const char *usual : {"&Undo\tCtrl+Z", "&Paste\tCtrl+V", "Select All\tCtrl+A", "&Step up", "Step &down"})
        QVERIFY2(entries.contains(QString::fromUtf8(usual)), qPrintable(entries.join(u'|')));
    QVERIFY(choosers().isEmpty());
}

void TestChooser::pick_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<int>("how"); // 0 Return, 1 double click, 2 OK

    QTest::newRow("F4, Return") << Opening::F4 << 0;
    QTest::newRow("Alt+Down, double click") << Opening::AltDown << 1;
    QTest::newRow("Menu key, OK") << Opening::MenuKey << 2;
    QTest::newRow("Shift+F10, Return") << Opening::ShiftF10 << 0;
}

// A pick shows the species' number in the field as if typed, so that its
// description follows and the change writes it; the chooser is gone and the
// main window is active with the focus in the field.
void TestChooser::pick()
{
    QFETCH(Opening, opening);
    QFETCH(int, how);

    // Kept to work out the expected file at the end, after the one on disk has been changed.
    const QByteArray original = retailRom();
    QVERIFY(writeFile(m_dir->filePath("red.gb"), original));
    m_windows->open(m_dir->filePath("red.gb"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TRxSpinEdit *const field = Form1->RxSpinEdit1; // the one whose Up and Down do not step

    QString caption;
    bool searchHadFocus = false;
    whenChooserOpens([&](PokemonChooser *chooser, bool searchHasFocus) {
        caption = chooser->windowTitle();
        searchHadFocus = searchHasFocus;
        QTest::keyClicks(chooser->searchLine(), "pika");
        if (how == 0) {
            QTest::keyClick(chooser->searchLine(), Qt::Key_Return);
        } else if (how == 1) {
            QListWidget *const list = chooser->list();
            // The search text leaves one row, so row 0 is Pikachu. Its place is asked for after
            // the typing, since the filter moves the rows.
            const QPoint row = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row); // the first click of the two
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        } else {
            QTest::mouseClick(chooser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }
    });
    // The focus is put in the field before the chooser opens, so that the check further down can
    // tell whether it came back there.
    field->setFocus();
    askForChooser(field, opening);

    QCOMPARE(caption, QStringLiteral("First Pokémon"));
    QVERIFY(searchHadFocus);
    QCOMPARE(field->text(), QStringLiteral("54"));
    QCOMPARE(field->toolTip(), QStringLiteral("54: Pikachu (No. 025)"));
    // Closing and deleting the chooser are separate steps and the window system activates the main
    // window in its own time, so both are waited for.
    QTRY_VERIFY(choosers().isEmpty());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    // The focus lands on a text box inside the field, so the field is asked whether it is an
    // ancestor and is not compared directly.
    QVERIFY(field->isAncestorOf(QApplication::focusWidget()));

    // The change advances on these timers; an interval of 0 lets each step follow as soon as the
    // event loop is free, and the test need not sit through the pauses.
    for (QTimer *timer : {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer4, Form1->Timer5})
        timer->setInterval(0);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QTRY_VERIFY(Form3->isVisible());
    // The click on Form3 ends the program, so it is sent from inside programEnds(), which supplies
    // the event loop that has to end. The file is compared after that.
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    // The first starter becomes 0x54, the number picked, while the other two fields were left
    // alone, so 0xB1 and 0x99 are the bytes the ROM already had.
    QVERIFY(readFile(m_dir->filePath("red.gb")) == patched(original, 0x54, 0xB1, 0x99));
}

// On a Gold ROM the card shows the Pokémon's picture from the ROM, and the
// pick writes what the core's change of that number writes.
void TestChooser::johtoPickByCard()
{
    const Bytes gold = JohtoFixture{}.build();
    QVERIFY(writeFile(m_dir->filePath("gold.gbc"), qtBytes(gold).toByteArray()));
    m_windows->open(m_dir->filePath("gold.gbc"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TRxSpinEdit *const field = Form1->RxSpinEdit1;

    bool pictureShown = false;
    whenChooserOpens([&](PokemonChooser *chooser, bool) {
        QTest::keyClicks(chooser->searchLine(), "pika");
        const PictureBox *picture = chooser->card()->findChild<PictureBox *>();
        // Checked for null as well, so that a card without a picture box fails the test below and
        // the chooser still gets its Return.
        pictureShown = picture && picture->hasPicture();
        QTest::keyClick(chooser->searchLine(), Qt::Key_Return);
    });
    field->setFocus();
    askForChooser(field, Opening::F4);
    QVERIFY(pictureShown);
    // Pikachu is No. 025, and 25 is 19 in hexadecimal, the way the field shows numbers.
    QCOMPARE(field->text(), QStringLiteral("19"));
    QTRY_VERIFY(choosers().isEmpty());

    for (QTimer *timer : {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer4, Form1->Timer5})
        timer->setInterval(0);
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QTRY_VERIFY(Form3->isVisible());
    QVERIFY(programEnds([] { QTest::mouseClick(Form3->Button1, Qt::LeftButton); }));
    WorkingCopy changed(gold);
    // The expected file comes from the same stages run on a copy in memory, with the picked number
    // in the first field and 0 in the others, so the test checks that the window passes on the
    // pick and not the change itself.
    performStages(changed, profileOf(gold), FieldTexts{"19", "0", "0"});
    QVERIFY(readFile(m_dir->filePath("gold.gbc")) == qtBytes(changed.bytes()).toByteArray());
}

void TestChooser::leaveWithoutPicking_data()
{
    QTest::addColumn<int>("how"); // 0 Escape, 1 Cancel, 2 closing the window

    QTest::newRow("Escape") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("closed") << 2;
}

void TestChooser::leaveWithoutPicking()
{
    QFETCH(int, how);

    QVERIFY(writeFile(m_dir->filePath("rom.gb"), retailRom()));
    m_windows->open(m_dir->filePath("rom.gb"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    TRxSpinEdit *const field = Form1->RxSpinEdit3;
    // Typed in small letters on purpose of the later check: if leaving wrote the number back, the
    // field would be likely to show it in another form than "b1".
    typeInto(field, "b1");
    bool opened = false;
    whenChooserOpens([&](PokemonChooser *chooser, bool) {
        opened = true;
        // Moves the selection away from the field's species, so that a chooser which took the
        // selection over on closing would change the field and be noticed.
        QTest::keyClicks(chooser->searchLine(), "mew");
        if (how == 0)
            QTest::keyClick(chooser->searchLine(), Qt::Key_Escape);
        else if (how == 1)
            QTest::mouseClick(chooser->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            chooser->close();
    });
    QTest::keyClick(field, Qt::Key_F4);

    // Without this, a chooser that did not open would leave the field unchanged too, and the test
    // would pass for the wrong reason.
    QVERIFY(opened);
    QCOMPARE(field->text(), QStringLiteral("b1"));
    QCOMPARE(field->toolTip(), QStringLiteral("B1: Squirtle (No. 007)"));
    QTRY_VERIFY(choosers().isEmpty());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    QVERIFY(field->isAncestorOf(QApplication::focusWidget()));
}

void TestChooser::opensOnTheFieldsSpecies_data()
{
    QTest::addColumn<bool>("retail"); // a ROM laid out as English Red or Blue
    QTest::addColumn<int>("field");   // 1 to 3
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");

    QTest::newRow("typed number") << false << 2 << "a5" << "No. 019  Rattata  (A5)";
    QTest::newRow("single digit") << false << 2 << "7" << "No. 034  Nidoking  (07)";
    // A 0 in the field keeps the ROM's own starter. In a recognised ROM that starter is known and
    // gets selected; in another ROM, as two rows below, the chooser falls back to its first row.
    QTest::newRow("0 keeps the ROM's first starter") << true << 1 << "0" << "No. 004  Charmander  (B0)";
    QTest::newRow("0 keeps the ROM's second starter") << true << 2 << "0" << "No. 007  Squirtle  (B1)";
    QTest::newRow("0 on another ROM") << false << 1 << "0" << "No. 001  Bulbasaur  (99)";
    // 1F is a number that belongs to no species, so there is no row for it and the first one is
    // selected.
    QTest::newRow("no species") << false << 3 << "1F" << "No. 001  Bulbasaur  (99)";
}

void TestChooser::opensOnTheFieldsSpecies()
{
    QFETCH(bool, retail);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, selected);

    QVERIFY(writeFile(m_dir->filePath("rom.gb"), retail ? retailRom() : romImage(16)));
    m_windows->open(m_dir->filePath("rom.gb"));
    TRxSpinEdit *const fields[] = {Form1->RxSpinEdit1, Form1->RxSpinEdit2, Form1->RxSpinEdit3};
    // The data counts the fields from 1 to 3, the array from 0 to 2.
    TRxSpinEdit *const edit = fields[field - 1];
    typeInto(edit, typed);
    QString shown;
    bool pictured = false;
    whenChooserOpens([&](PokemonChooser *chooser, bool) {
        // Read while the chooser is open and compared after it has closed, so that a mismatch
        // cannot leave it waiting for an answer.
        shown = selectedRow(*chooser);
        pictured = chooser->card()->picture()->hasPicture();
        chooser->reject();
    });
    QTest::keyClick(edit, Qt::Key_F4);
    QCOMPARE(shown, selected);
    QCOMPARE(pictured, retail); // the main window gives the chooser its ROM
}

void TestChooser::disabledFieldOpensNothing_data()
{
    QTest::addColumn<Opening>("opening");

    QTest::newRow("F4") << Opening::F4;
    QTest::newRow("Alt+Down") << Opening::AltDown;
    QTest::newRow("Menu key") << Opening::MenuKey;
    QTest::newRow("Shift+F10") << Opening::ShiftF10;
}

// Before a ROM is open the fields are disabled: no menu, no chooser.
void TestChooser::disabledFieldOpensNothing()
{
    QFETCH(Opening, opening);

    bool shown = false;
    QTimer watch;
    // Looks for a menu and for a modal window, and closes what it finds; an opened window would
    // otherwise block the call under test, and the failure would show as a hang.
    connect(&watch, &QTimer::timeout, this, [&] {
        for (QWidget *window : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            if (window) {
                shown = true;
                window->close();
            }
        }
    });
    watch.start(10);
    QVERIFY(!Form1->RxSpinEdit2->isEnabled());
    askForChooser(Form1->RxSpinEdit2, opening);
    // Leaves time for about five ticks of the watch, so that a window opened with a delay is seen
    // as well.
    QTest::qWait(50);
    QVERIFY(!shown);
    QVERIFY(choosers().isEmpty());
}

void TestChooser::pictureFollowsTheSelection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("down"); // Down keys after the typing
    QTest::addColumn<int>("dex");  // the picture's; 0 for an empty frame
    QTest::addColumn<QStringList>("texts");

    // The first text is the picture's accessible name and uses the program's spelling of the name,
    // the second is the name as the ROM spells it. The Mr. Mime row shows the two apart: "Mr.
    // Mime" against "MR.MIME".
    QTest::newRow("opened") << "" << 0 << 1
                            << QStringList{"Picture of Bulbasaur", "BULBASAUR", "No. 001", "GRASS / POISON"};
    QTest::newRow("typed") << "pika" << 0 << 25
                           << QStringList{"Picture of Pikachu", "PIKACHU", "No. 025", "ELECTRIC"};
    QTest::newRow("moved down") << "char" << 2 << 6
                                << QStringList{"Picture of Charizard", "CHARIZARD", "No. 006", "FIRE / FLYING"};
    QTest::newRow("a name with a mark") << "mr" << 0 << 122
                                        << QStringList{"Picture of Mr. Mime", "MR.MIME", "No. 122", "PSYCHIC"};
    QTest::newRow("Mew's picture in a bank of its own") << "151" << 0 << 151
                                                        << QStringList{"Picture of Mew", "MEW", "No. 151", "PSYCHIC"};
    // With nothing selected the picture loses the name in its description and the three labels are
    // empty. The 0 tells the test to expect an empty frame, as no Pokémon has that number.
    QTest::newRow("nothing found") << "agumon" << 0 << 0 << QStringList{"Picture", "", "", ""};
}

// The selected Pokémon's picture, name, number and types show beside the
// list as the selection moves; the picture is the ROM's, placed in its frame
// and in its colours, each pixel drawn as a square with no smoothing.
void TestChooser::pictureFollowsTheSelection()
{
    QFETCH(QString, typed);
    QFETCH(int, down);
    QFETCH(int, dex);
    QFETCH(QStringList, texts);

    // The second value says that the ROM is recognised, without which the card takes nothing from
    // its tables and shows no picture.
    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {coreBytes(retailRom()), true}, Form1);
    chooser.show();
    QTest::keyClicks(chooser.searchLine(), typed);
    for (int i = 0; i < down; ++i)
        QTest::keyClick(chooser.searchLine(), Qt::Key_Down);
    QCOMPARE(cardTexts(chooser), texts);
    PictureBox *const picture = chooser.card()->picture();
    QCOMPARE(picture->hasPicture(), dex != 0);
    // Run for a real number alone, since number 0 has no fixture picture to compare with.
    if (dex != 0)
        QCOMPARE(pictureMismatch(picture, dex), QString());
}

// The picture reads as an image named after its Pokémon, whose extents on
// screen are the picture's: 112 × 112 at 100 %, and at any whole scale two
// device pixels a pixel for each step of it.
void TestChooser::pictureIsAnImage()
{
    // The species passed in takes the place of typing: the chooser opens with Pikachu, 0x54,
    // selected.
    PokemonChooser chooser(QStringLiteral("First Pokémon"), 0x54, {coreBytes(retailRom()), true}, Form1);
    chooser.show();
    PictureBox *const picture = chooser.card()->picture();
    QAccessibleInterface *const image = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(image->role(), QAccessible::Graphic);
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Picture of Pikachu"));
    // The accessible rectangle is in screen coordinates, so the widget's corner is mapped to the
    // screen before the two are compared.
    QCOMPARE(image->rect(), QRect(picture->mapToGlobal(QPoint(0, 0)), QSize(112, 112)));
    const qreal scale = picture->devicePixelRatioF();
    // At a scale of 1 each picture pixel takes 2 device pixels, at 2 it takes 4 and the grabbed
    // image is 224 wide. The check on the size below relies on the whole picture coming out at
    // exactly 112 times the scale.
    QCOMPARE(PictureBox::devicePixelsPerPixel(scale), qRound(2 * scale));
    QCOMPARE(picture->grab().toImage().size(), QSize(112, 112) * scale);
}

void TestChooser::emptyFrame_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("why"); // the picture's accessible description

    QByteArray broken = retailRom();
    // The base stats lie in Pokédex order in records of equal length, so those of No. 025 begin 24
    // records after the table's start.
    const qint64 pikachuData = baseDataOffset + 24 * baseDataLength;
    // Only the size of the picture is spoilt, so the name, number and types in this row of data
    // are still read from the ROM.
    broken[pikachuData + pictureSizeInBaseData] = 0;

    // Without a recognised ROM the name is the program's own, "Pikachu", and the number and types
    // stay empty; the rows with a recognised ROM show "PIKACHU" and the rest.
    QTest::newRow("a ROM that is not Red or Blue")
        << romImage(retailRomSize) << false << QStringList{"Picture of Pikachu", "Pikachu", "", ""}
        << "Not shown: the ROM is not English Red or Blue";
    QTest::newRow("a picture that cannot be read")
        << broken << true << QStringList{"Picture of Pikachu", "PIKACHU", "No. 025", "ELECTRIC"}
        << "The ROM's picture cannot be read";
    // UncompressMonSprite, and LoadSGB, of another shape: the pictures'
    // banks, and their palettes, are not found.
    QByteArray noPictureBanks = retailRom();
    // One byte in the routine is changed and the tables stay whole, so the rest of the card still
    // fills in. It shows that the pictures' places are found by way of the game's code; the
    // palettes' row does the same with another routine.
    noPictureBanks[0x1627] = 0;
    QByteArray noPalettes = retailRom();
    noPalettes[0x7202B] = 0;
    QTest::newRow("the pictures' banks not found")
        << noPictureBanks << true << QStringList{"Picture of Pikachu", "PIKACHU", "No. 025", "ELECTRIC"}
        << "Not shown: the game's pictures were not found in the ROM";
    QTest::newRow("the palettes not found")
        << noPalettes << true << QStringList{"Picture of Pikachu", "PIKACHU", "No. 025", "ELECTRIC"}
        << "Not shown: the game's pictures were not found in the ROM";
}

// Where there is no picture to show, an empty frame of the picture's size
// takes its place, and the name shows under it.
void TestChooser::emptyFrame()
{
    QFETCH(QByteArray, rom);
    QFETCH(bool, recognised);
    QFETCH(QStringList, texts);
    QFETCH(QString, why);

    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {coreBytes(rom), recognised}, Form1);
    chooser.show();
    QTest::keyClicks(chooser.searchLine(), "pikachu");
    PictureBox *const picture = chooser.card()->picture();
    QVERIFY(!picture->hasPicture());
    // The frame keeps the size of a picture, so the card does not jump when the selection moves
    // between Pokémon with and without one.
    QCOMPARE(picture->size(), QSize(112, 112));
    QCOMPARE(cardTexts(chooser), texts);
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Description), why);
    // The text is now "pikachux", which matches no row and empties the list.
    QTest::keyClicks(chooser.searchLine(), "x");
    QVERIFY(!chooser.randomButton()->isEnabled()); // nothing shown to pick from
}

void TestChooser::cardTellsWhatOakGives_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("facts");

    const QByteArray rom = retailRom();
    QByteArray unnamedMove = rom; // THUNDERSHOCK's name with a byte that is no character
    // The search for the name starts at the table of move names, so the same bytes earlier in the
    // image cannot be hit. Its first byte is replaced. Writing to this copy leaves rom itself as
    // it was, because a QByteArray detaches when it is changed.
    unnamedMove[rom.indexOf(QByteArray::fromHex("9387948d83849192878e828a50"), moveNamesOffset)] = char(0x01);

    QByteArray noMoves = rom; // Mew knows nothing at level 1
    // Four bytes replace four bytes, so nothing behind them moves and the fixed offsets used
    // elsewhere stay right.
    noMoves.replace(mewBaseDataOffset + levelOneMovesInBaseData, 4, QByteArray(4, '\0'));

    // WriteMonMoves of another shape: neither the evolutions and learnsets
    // nor the moves are found; reading no moves' PP: the moves are not.
    QByteArray noWriteMonMoves = rom;
    noWriteMonMoves[0x3AFB8] = 0;
    QByteArray noMovesTable = rom;
    noMovesTable[0x3B030] = 0;

    // Expected both when the known moves deal no damage, as for Abra, and when there are no moves
    // at all. It stays away when the moves could not be read, since nothing can then be said about
    // them.
    const QString cannotAttack = QStringLiteral("At level 5 it cannot attack:\nnone of its moves deals damage.");
    // The base stats are found separately and still show. In these rows HP is 10 plus the last two
    // digits of the Pokédex number and each further stat is 10 more: Pikachu, No. 025, has 35, 45,
    // 55, 65 and 75, and Eevee, No. 133, starts at 43.
    QTest::newRow("no evolutions found") << noWriteMonMoves << true << "pika"
                                         << QStringList{"HP 35  Attack 45  Defense 55\nSpeed 65  Special 75", "", "", ""};
    // The evolutions are found independently of the moves' table, so losing the latter empties the
    // two middle texts and leaves the last one.
    QTest::newRow("no moves found") << noMovesTable << true << "pika"
                                    << QStringList{"HP 35  Attack 45  Defense 55\nSpeed 65  Special 75", "", "",
                                                   "Evolves into RAICHU with THUNDERSTONE"};
    QTest::newRow("by an item") << rom << true << "pika"
                                << QStringList{"HP 35  Attack 45  Defense 55\nSpeed 65  Special 75",
                                               "Moves at level 5:\nTHUNDERSHOCK, GROWL", "",
                                               "Evolves into RAICHU with THUNDERSTONE"};
    QTest::newRow("no move that deals damage") << rom << true << "abra"
                                               << QStringList{"HP 73  Attack 83  Defense 93\nSpeed 103  Special 113",
                                                              "Moves at level 5:\nTELEPORT", cannotAttack,
                                                              "Evolves into KADABRA at level 16"};
    // The list of moves breaks after a comma where the next name would not fit the card, and the
    // expected texts contain those breaks.
    QTest::newRow("by trade") << rom << true << "kadabra"
                              << QStringList{"HP 74  Attack 84  Defense 94\nSpeed 104  Special 114",
                                             "Moves at level 5:\nTELEPORT, CONFUSION,\nDISABLE", "",
                                             "Evolves into ALAKAZAM by trade"};
    QTest::newRow("four moves, no evolution") << rom << true << "charizard"
                                                    << QStringList{"HP 16  Attack 26  Defense 36\nSpeed 46  Special 56",
                                                                   "Moves at level 5:\nGROWL, EMBER,\nLEER, RAGE", "",
                                                                   "Does not evolve"};
    QTest::newRow("three ways to evolve") << rom << true << "eevee"
                                          << QStringList{"HP 43  Attack 53  Defense 63\nSpeed 73  Special 83",
                                                         "Moves at level 5:\nTACKLE, GROWL", "",
                                                         "Evolves into FLAREON with FIRE STONE\n"
                                                         "Evolves into JOLTEON with THUNDERSTONE\n"
                                                         "Evolves into VAPOREON with WATER STONE"};
    QTest::newRow("Mew's data stands apart") << rom << true << "151"
                                             << QStringList{"HP 61  Attack 71  Defense 81\nSpeed 91  Special 101",
                                                            "Moves at level 5:\nPOUND", "", "Does not evolve"};
    QTest::newRow("no moves at all") << noMoves << true << "151"
                                     << QStringList{"HP 61  Attack 71  Defense 81\nSpeed 91  Special 101",
                                                    "Moves at level 5:\nnone", cannotAttack, "Does not evolve"};
    // One unreadable name drops the whole list of moves and not just that move, although GROWL
    // could still be read; the stats and the evolution stay.
    QTest::newRow("a move's name that cannot be read")
        << unnamedMove << true << "pika"
        << QStringList{"HP 35  Attack 45  Defense 55\nSpeed 65  Special 75", "", "",
                       "Evolves into RAICHU with THUNDERSTONE"};
    // The image is the same as in the other rows, but it is passed as not recognised, which alone
    // keeps the card from reading its tables.
    QTest::newRow("a ROM that is not Red or Blue") << rom << false << "abra" << QStringList{"", "", "", ""};
    QTest::newRow("nothing found") << rom << true << "agumon" << QStringList{"", "", "", ""};
}

// Under the types, the card tells the base stats, the moves Oak's Pokémon
// has at level 5 (and when none of them deals damage) and its evolutions,
// as the ROM has them, each line in full, as a screen reader reads them.
void TestChooser::cardTellsWhatOakGives()
{
    QFETCH(QByteArray, rom);
    QFETCH(bool, recognised);
    QFETCH(QString, typed);
    QFETCH(QStringList, facts);

    PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {coreBytes(rom), recognised}, Form1);
    chooser.show();
    QTest::keyClicks(chooser.searchLine(), typed);
    QCOMPARE(cardFacts(chooser), facts);
    // Checked for every row of data, as the longest texts, such as Eevee's three evolutions, are
    // the ones likely to outgrow their labels.
    const QStringList clipped = clippedLabels(chooser);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

// Random selects one of the rows the list shows, the same ones for the same
// seed, and shows its picture; the choice stays with OK and Return.
void TestChooser::randomPicksAShownRow()
{
    const QByteArray rom = retailRom();
    // Opens a chooser of its own for each seed and returns the rows that twelve clicks on Random
    // selected, so that two runs share no state except the ROM. The species accepted at the end
    // goes to *picked.
    const auto draws = [&](quint32 seed, QString *picked) {
        PokemonChooser chooser(QStringLiteral("First Pokémon"), std::nullopt, {coreBytes(rom), true}, Form1);
        // Seeded before the first click, since each draw moves the sequence on.
        chooser.seedRandom(seed);
        chooser.show();
        QTest::keyClicks(chooser.searchLine(), "char");
        QStringList rows;
        for (int i = 0; i < 12; ++i) {
            QTest::mouseClick(chooser.randomButton(), Qt::LeftButton);
            rows << selectedRow(chooser);
            // The parts of a row are separated by two spaces, so part 1 of "No. 004  Charmander
            // (B0)" is "Charmander"; a name with a single space would stay in one piece.
            const QString name = rows.back().section(QStringLiteral("  "), 1, 1);
            // A mismatch returns a list with one message in place of the rows. It matches none of
            // the comparisons below, which then print the message.
            if (cardTexts(chooser).front() != "Picture of " + name)
                return QStringList{"the card shows " + cardTexts(chooser).front() + " for " + name};
        }
        // Return goes to the Random button, which has the focus after the click. It has to accept
        // the dialog and not draw once more, or the pick would differ from the last row noted.
        QTest::keyClick(chooser.randomButton(), Qt::Key_Return);
        *picked = chooser.result() == QDialog::Accepted ? qtText(indexText(*chooser.picked())) : QString();
        return rows;
    };
    QString picked;
    const QStringList rows = draws(7, &picked);
    // Compared as sets, since the order depends on the seed: the twelve draws must reach all three
    // filtered rows and no others.
    QCOMPARE(QSet<QString>(rows.begin(), rows.end()),
             (QSet<QString>{"No. 004  Charmander  (B0)", "No. 005  Charmeleon  (B2)", "No. 006  Charizard  (B4)"}));
    // Cuts the number out of the last row drawn: from "No. 004  Charmander  (B0)" the part after
    // the bracket is "B0)", and dropping one character leaves "B0".
    QCOMPARE(picked, rows.back().section(u'(', 1).chopped(1));
    QString again;
    QCOMPARE(draws(7, &again), rows);
    QString other;
    // Guards against a draw that ignores its seed, which would pass the repeated run above.
    QVERIFY(draws(8, &other) != rows);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // The font is settled before any test builds a window, because the tests on whole rows and
    // unclipped labels measure text with it.
    if (!useFontOfEnvironment())
        return 1;
    TestChooser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chooser.moc"
