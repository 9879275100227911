/*
 * Checks which keys press a push button on a TForm and when the click comes: Return and keypad
 * Enter are to work as Space does, down on the press and clicked on the release. Each test builds
 * a ButtonForm, asks ready() whether the button got the focus, sends keys through sendKey and
 * counts what the signal spies caught. Keys go to whatever holds the focus at that moment, so when
 * the focus moves between press and release, the two reach different widgets.
 */
#include "forms/form.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A key as the keyboard delivers it: to the widget with the focus.
void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    QWidget *const focus = QApplication::focusWidget();
    // On failure QVERIFY returns from sendKey alone: the failure is recorded, but the calling test
    // runs on.
    QVERIFY(focus);
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    // sendEvent delivers the key before it returns, so the event can live on the stack and a test
    // can check the effect straight away.
    QApplication::sendEvent(focus, &event);
}

void clickKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    sendKey(QEvent::KeyPress, key, modifiers);
    sendKey(QEvent::KeyRelease, key, modifiers);
}

// A shown, active form with a push button, which has the focus, and a field,
// and what each of them signalled.
struct ButtonForm
{
    // The button is given the focus only if the window became active in time. The constructor
    // itself reports no failure, so a test has to check ready() before it sends keys.
    ButtonForm()
    {
        form.setGeometry(100, 100, 200, 80);
        button->setGeometry(10, 10, 80, 25);
        field->setGeometry(10, 45, 80, 25);
        form.show();
        form.activateWindow();
        if (QTest::qWaitForWindowActive(&form))
            button->setFocus();
    }

    bool ready() const { return QApplication::focusWidget() == button; }

    // The order of these members matters: the button and field need the form as their parent, and
    // the spies need the button and field. Destruction runs the other way, so the spies go first
    // and the form, last, deletes its two children.
    TForm form{nullptr, Qt::Window};
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &form);
    QLineEdit *field = new QLineEdit(&form);
    QSignalSpy pressed{button, &QPushButton::pressed};
    QSignalSpy released{button, &QPushButton::released};
    QSignalSpy clicked{button, &QPushButton::clicked};
    QSignalSpy fieldReturn{field, &QLineEdit::returnPressed};
};

} // namespace

class TestForm : public QObject
{
    Q_OBJECT

private slots:
    void keyOnFocusedButton_data();
    void keyOnFocusedButton();
    void heldKeyClicksOnceOnRelease_data();
    void heldKeyClicksOnceOnRelease();
    void secondKeyOnAHeldButton_data();
    void secondKeyOnAHeldButton();
    void escapeCancelsAHeldPress_data();
    void escapeCancelsAHeldPress();
    void buttonGoneBeforeReleaseIsNotClicked_data();
    void buttonGoneBeforeReleaseIsNotClicked();
    void fieldKeepsItsReturn_data();
    void fieldKeepsItsReturn();
    void dialogButtonTakesReturnOnce();
};

void TestForm::keyOnFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 0;
    // With Ctrl or Alt the key does not press the button at all. KeypadModifier is no such bar:
    // the keypad Enter row above carries it and still clicks.
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    QTest::newRow("Alt+keypad Enter") << int(Qt::Key_Enter) << (Qt::AltModifier | Qt::KeypadModifier) << 0;
}

// Each press and release, as Space gives them: pressed, released, clicked once.
void TestForm::keyOnFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, clicks);
    ButtonForm f;
    QVERIFY(f.ready());

    clickKey(key, modifiers);
    QCOMPARE(f.pressed.count(), clicks);
    QCOMPARE(f.released.count(), clicks);
    QCOMPARE(f.clicked.count(), clicks);
    QVERIFY(!f.button->isDown());
    // This matters for the Escape row: the form must stay open, where a QDialog would close.
    QVERIFY(f.form.isVisible());
}

void TestForm::heldKeyClicksOnceOnRelease_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
}

// A key held down repeats, as X11 sends it: a press and a release marked as
// repeats, over and over, then the real release.
void TestForm::heldKeyClicksOnceOnRelease()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ButtonForm f;
    QVERIFY(f.ready());

    sendKey(QEvent::KeyPress, key, modifiers);
    for (int repeat = 0; repeat < 5; ++repeat) {
        // Five rounds send ten events marked as repeats. None may count, so the button is still
        // down from the first press, with one pressed and no clicked.
        sendKey(QEvent::KeyRelease, key, modifiers, true);
        sendKey(QEvent::KeyPress, key, modifiers, true);
    }
    QCOMPARE(f.pressed.count(), 1);
    QCOMPARE(f.clicked.count(), 0);
    QVERIFY(f.button->isDown());

    sendKey(QEvent::KeyRelease, key, modifiers);
    QCOMPARE(f.pressed.count(), 1);
    QCOMPARE(f.released.count(), 1);
    QCOMPARE(f.clicked.count(), 1);
}

void TestForm::secondKeyOnAHeldButton_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("Space, then Return") << int(Qt::Key_Space) << int(Qt::Key_Return);
    QTest::newRow("Return, then keypad Enter") << int(Qt::Key_Return) << int(Qt::Key_Enter);
}

// A button held down by one key is not pressed again by another, and clicks
// when the key that pressed it is released.
void TestForm::secondKeyOnAHeldButton()
{
    QFETCH(int, first);
    QFETCH(int, second);
    // Keypad Enter comes with KeypadModifier, as a real keyboard sends it; the other keys come
    // with none.
    const auto modifiers = [](int key) { return key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier; };
    ButtonForm f;
    QVERIFY(f.ready());

    sendKey(QEvent::KeyPress, first, modifiers(first));
    // The second key goes down and up while the first is still held. Its release must not let the
    // button up, or the click would come too early.
    clickKey(second, modifiers(second));
    QCOMPARE(f.pressed.count(), 1);
    QCOMPARE(f.clicked.count(), 0);
    QVERIFY(f.button->isDown());
    sendKey(QEvent::KeyRelease, first, modifiers(first));
    QCOMPARE(f.pressed.count(), 1);
    QCOMPARE(f.clicked.count(), 1);
}

void TestForm::escapeCancelsAHeldPress_data()
{
    // The same three keys and columns serve here, since whichever key holds the button down,
    // Escape has to cancel it.
    heldKeyClicksOnceOnRelease_data();
}

void TestForm::escapeCancelsAHeldPress()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ButtonForm f;
    QVERIFY(f.ready());

    sendKey(QEvent::KeyPress, key, modifiers);
    clickKey(Qt::Key_Escape);
    sendKey(QEvent::KeyRelease, key, modifiers);
    QCOMPARE(f.pressed.count(), 1);
    // Escape lets the button up, which gives the one released signal without a click. The held
    // key's own release afterwards must add nothing.
    QCOMPARE(f.released.count(), 1);
    QCOMPARE(f.clicked.count(), 0);
    QVERIFY(f.form.isVisible());
}

void TestForm::buttonGoneBeforeReleaseIsNotClicked_data()
{
    QTest::addColumn<bool>("hide");

    QTest::newRow("disabled") << false;
    QTest::newRow("hidden") << true;
}

// A button that is disabled or hidden while a key holds it down must come up without a click,
// although it no longer has the focus when the key is released.
void TestForm::buttonGoneBeforeReleaseIsNotClicked()
{
    QFETCH(bool, hide);
    ButtonForm f;
    QVERIFY(f.ready());

    sendKey(QEvent::KeyPress, Qt::Key_Return);
    QVERIFY(f.button->isDown());
    if (hide)
        f.button->hide();
    else
        f.button->setEnabled(false);
    // This goes to the widget that has the focus by now, which is no longer the button.
    sendKey(QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(f.clicked.count(), 0);
    QVERIFY(!f.button->isDown());
    // The focus went on to the field; Return there is the field's.
    QCOMPARE(QApplication::focusWidget(), f.field);
    clickKey(Qt::Key_Return);
    // One, not two: the release of the held Return reached the field as well, but returnPressed
    // comes from a press.
    QCOMPARE(f.fieldReturn.count(), 1);
    QCOMPARE(f.clicked.count(), 0);
}

void TestForm::fieldKeepsItsReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestForm::fieldKeepsItsReturn()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ButtonForm f;
    QVERIFY(f.ready());
    // The button had the focus until here; from now on the form must leave Return to the field and
    // not press the button for it.
    f.field->setFocus();

    clickKey(key, modifiers);
    QCOMPARE(f.fieldReturn.count(), 1);
    QCOMPARE(f.pressed.count(), 0);
    QCOMPARE(f.clicked.count(), 0);
}

// A dialog of the form, as the Pokémon chooser is, keeps Qt's own handling:
// its focused button takes Return once, and the form's button none of it.
void TestForm::dialogButtonTakesReturnOnce()
{
    ButtonForm f;
    QVERIFY(f.ready());
    auto *dialog = new QDialog(&f.form);
    auto *dialogButton = new QPushButton(QStringLiteral("Take"), dialog);
    QSignalSpy dialogClicked(dialogButton, &QPushButton::clicked);
    // accept() hides the dialog as soon as its button clicks, which sets up the case below: a key
    // pressed in one window and released in another.
    connect(dialogButton, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->show();
    dialog->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    dialogButton->setFocus();
    QCOMPARE(QApplication::focusWidget(), dialogButton);

    // In a dialog the button clicks on the press already, unlike the form's button, so the dialog
    // is gone before the key is let up.
    sendKey(QEvent::KeyPress, Qt::Key_Return);
    QCOMPARE(dialogClicked.count(), 1);
    QVERIFY(!dialog->isVisible());
    // As a window manager does, the form gets the keys back, and the key's
    // release comes to its button.
    f.form.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), f.button);
    // The form's button gets a release whose press it never saw. It must not take that for the end
    // of a press of its own, so both its counts stay at 0.
    sendKey(QEvent::KeyRelease, Qt::Key_Return);
    QCOMPARE(dialogClicked.count(), 1);
    QCOMPARE(f.pressed.count(), 0);
    QCOMPARE(f.clicked.count(), 0);
}

// No TApplication is needed here: the key handling under test belongs to the form and Qt's
// widgets.
QTEST_MAIN(TestForm)

#include "tst_form.moc"
