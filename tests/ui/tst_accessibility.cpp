/*
 * Checks that the three program windows can be read and worked without sight or mouse: names and
 * descriptions of the fields, Tab order, texts that fit, the error box, window roles and icons.
 * Each test gets fresh windows and a fresh directory with a tiny ROM file from init(), and reaches
 * the windows through the globals Form1, Form2 and Form3. Texts are read through Qt's
 * accessibility interfaces, as a screen reader gets them.
 */
#include "forms/application.h"
#include "forms/rxspinedit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "programwindows.h"
#include "romfixture.h"
#include "uidriver.h"

#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A widget without an accessible interface gives an empty string, so a comparison with an expected
// name fails instead of crashing.
QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *const face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QString();
}

// Why the text of a visible label or button does not fit in it, or "".
QString clipping(QWidget *control)
{
    const QFontMetrics metrics(control->font());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        // The measuring flags repeat the label's own alignment and wrapping; without the wrap flag
        // a wrapped label would be measured as one long line and reported as clipped.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = metrics.boundingRect(label->contentsRect(), flags, label->text());
        if (!label->contentsRect().contains(needed))
            return QStringLiteral("label \"%1\" needs %2x%3").arg(label->text()).arg(needed.width()).arg(needed.height());
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The style tells how much room is left inside the button's frame, which differs from
        // style to style, so the button's own size would promise too much.
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        if (metrics.horizontalAdvance(button->text()) > contents.width() || metrics.height() > contents.height())
            return QStringLiteral("button \"%1\"").arg(button->text());
    }
    return QString();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldsNameTheirStarter();
    void fieldsDescribeTheirSpecies_data();
    void fieldsDescribeTheirSpecies();
    void tabFollowsTheWindowOrder();
    void nothingIsClipped();
    void errorBoxIsReadable();
    void windowsReadAsWindows();
    void windowsCarryTheIcon();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramWindows> m_windows;
};

void TestAccessibility::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Sixteen bytes are enough for a ROM that opens but is not recognised; tests that need a
    // recognised one write over this file before opening it.
    QVERIFY(writeFile(m_dir->filePath("rom.gb"), romImage(16)));
    m_windows = std::make_unique<ProgramWindows>();
}

void TestAccessibility::cleanup()
{
    // The windows go first, while the directory with their ROM still exists; the directory itself
    // is replaced by the next init().
    m_windows.reset();
}

void TestAccessibility::fieldsNameTheirStarter()
{
    QCOMPARE(accessibleText(Form1->RxSpinEdit1, QAccessible::Name), QStringLiteral("First Pokémon"));
    QCOMPARE(accessibleText(Form1->RxSpinEdit2, QAccessible::Name), QStringLiteral("Second Pokémon"));
    QCOMPARE(accessibleText(Form1->RxSpinEdit3, QAccessible::Name), QStringLiteral("Third Pokémon"));
}

void TestAccessibility::fieldsDescribeTheirSpecies_data()
{
    QTest::addColumn<bool>("retail"); // a ROM laid out as English Red or Blue
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("upPresses");
    QTest::addColumn<QString>("description");

    // A null string means that nothing is typed, while the "" two rows below is empty but not null
    // and means that the field's text is deleted.
    QTest::newRow("left alone") << false << QString() << 0 << "This starter is left as it is";
    QTest::newRow("left alone in Red or Blue") << true << QString() << 0 << "This starter stays Bulbasaur (99)";
    QTest::newRow("emptied in Red or Blue") << true << "" << 0 << "This starter stays Bulbasaur (99)";
    QTest::newRow("typed") << false << "b0" << 0 << "B0: Charmander (No. 004)";
    QTest::newRow("typed in Red or Blue") << true << "b0" << 0 << "B0: Charmander (No. 004)";
    // The field counts in hexadecimal: 98 and one press of Up give 99, which is Bulbasaur's
    // number.
    QTest::newRow("stepped") << false << "98" << 1 << "99: Bulbasaur (No. 001)";
    QTest::newRow("single digit") << false << "7" << 0 << "07: Nidoking (No. 034)";
    QTest::newRow("no species") << false << "C0" << 0 << "C0: no species";
}

void TestAccessibility::fieldsDescribeTheirSpecies()
{
    QFETCH(bool, retail);
    QFETCH(QString, typed);
    QFETCH(int, upPresses);
    QFETCH(QString, description);

    if (retail)
        QVERIFY(writeFile(m_dir->filePath("rom.gb"), retailRom()));
    m_windows->open(m_dir->filePath("rom.gb"));
    TRxSpinEdit *const field = Form1->RxSpinEdit3;
    // isNull() and not isEmpty(), so that the row with "" still goes through typeInto() and
    // empties the field.
    if (!typed.isNull())
        typeInto(field, typed);
    for (int i = 0; i < upPresses; ++i)
        QTest::keyClick(field, Qt::Key_Up);

    QCOMPARE(field->toolTip(), description);
    QCOMPARE(accessibleText(field, QAccessible::Description), description);
}

void TestAccessibility::tabFollowsTheWindowOrder()
{
    m_windows->open(m_dir->filePath("rom.gb"));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // Starting on the last stop makes the first Tab wrap round to the first field, so five presses
    // check the whole cycle.
    Form1->Button1->setFocus();

    // The hidden working copy and write buttons are never reached.
    const QList<QWidget *> expected{Form1->RxSpinEdit1, Form1->RxSpinEdit2, Form1->RxSpinEdit3, Form1->Button2,
                                    Form1->Button1};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // The climb ends at the window, so a wrong stop fails the comparison below instead of
        // running off the top of the parents.
        while (focused && focused != next && !focused->isWindow())
            focused = focused->parentWidget(); // a spin field's focus lands on its text box
        QCOMPARE(focused, next);
    }
}

void TestAccessibility::nothingIsClipped()
{
    QStringList clipped;
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, Form2, Form3}) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // isVisibleTo() asks whether a control would show if its window did, so windows not on
            // screen are checked too. The second condition leaves out controls that belong to
            // another window nested under this one.
            if (control->isVisibleTo(window) && control->window() == window) {
                if (const QString why = clipping(control); !why.isEmpty())
                    clipped << why;
            }
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void TestAccessibility::errorBoxIsReadable()
{
    MessageBoxSeen box;
    QString read;
    // Set up before the handler runs, because the error box blocks until it is answered; the
    // labels have to be read while it is open.
    answerMessageBox(&box, [&](QWidget *messageBox) {
        for (QLabel *label : messageBox->findChildren<QLabel *>())
            read += accessibleText(label, QAccessible::Name);
    });
    // The exception's text has no full stop, but the box is expected to show one: "Invalid
    // SelStart" becomes "Invalid SelStart.".
    TApplication::runHandler([] { throw std::runtime_error("Invalid SelStart"); });
    QVERIFY(box.shown);
    QVERIFY2(read.contains(QStringLiteral("Invalid SelStart.")), qPrintable(read));
}

// Each window reads as a window named by its caption; the progress bar says
// what it counts.
void TestAccessibility::windowsReadAsWindows()
{
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, Form2, Form3}) {
        QAccessibleInterface *const face = QAccessible::queryAccessibleInterface(window);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), window->windowTitle());
    }
    QCOMPARE(accessibleText(Form2->ProgressBar1, QAccessible::Name), QStringLiteral("Progress"));
    QAccessibleInterface *const bar = QAccessible::queryAccessibleInterface(Form2->ProgressBar1);
    // Five is the number of stages a change goes through, so the bar's value reads as a stage out
    // of five.
    QCOMPARE(bar->valueInterface()->maximumValue().toInt(), 5);
}

void TestAccessibility::windowsCarryTheIcon()
{
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, Form2, Form3}) {
        const QIcon icon = window->windowIcon();
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        for (const QSize &size : icon.availableSizes()) {
            // The ratio of 1.0 keeps the image at exactly the asked size on a scaled screen, so
            // the middle of a 16 x 16 icon is pixel 8, 8. A wholly transparent icon would fail
            // there.
            const QImage image = icon.pixmap(size, 1.0).toImage();
            QVERIFY2(image.pixelColor(size.width() / 2, size.height() / 2).alpha() > 0, qPrintable(window->windowTitle()));
        }
    }
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // The font has to be set after the application exists and before init() creates the first
    // windows, so that they are laid out with it. A missing font ends the run, since the clipping
    // test would measure another one.
    if (!useFontOfEnvironment())
        return 1;
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
