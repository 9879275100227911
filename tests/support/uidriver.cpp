/*
 * Answers the modal windows a test opens, and feeds keys and event-loop runs to the program. A
 * modal window holds its caller in a nested event loop, so a test sets up the answer first and
 * then performs the action that opens the window; a timer polls from within that loop and acts on
 * the window it finds. What a message box showed reaches the test through the struct it passed in,
 * which must live until the answer has run.
 */
#include "uidriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QTimer>

namespace {

// Polls for an open modal window of type Modal that wanted accepts, and runs
// action on the first one; other modal windows are left to their own answers.
template <class Modal>
QTimer *whenModal(std::function<void(Modal *)> action, std::function<bool(Modal *)> wanted = {})
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action), wanted = std::move(wanted)] {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        if (modal && (!wanted || wanted(modal))) {
            // Stopped before action runs, because action may enter an event loop of its own, where
            // another tick would answer a second window. deleteLater() is used since this code
            // runs inside the poll's own signal.
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
    return poll;
}

// Clicks the button answer of the next message box that onlyIcon allows.
QTimer *answerNextMessageBox(QMessageBox::StandardButton answer, MessageBoxSeen *box,
                             std::function<void(QWidget *messageBox)> inspect, QMessageBox::Icon onlyIcon)
{
    return whenModal<QMessageBox>(
        [answer, box, inspect = std::move(inspect)](QMessageBox *messageBox) {
            if (inspect)
                inspect(messageBox);
            // Everything is read before the click, which closes the box. The answer must be one of
            // the box's buttons, as button() gives null for one it lacks.
            box->shown = true;
            box->caption = messageBox->windowTitle();
            box->text = messageBox->text();
            box->icon = messageBox->icon();
            box->buttons = messageBox->standardButtons();
            box->defaultButton = messageBox->standardButton(messageBox->defaultButton());
            box->escapeButton = messageBox->standardButton(messageBox->escapeButton());
            messageBox->button(answer)->click();
        },
        [onlyIcon](QMessageBox *messageBox) { return onlyIcon == QMessageBox::NoIcon || messageBox->icon() == onlyIcon; });
}

} // namespace

void answerOpenDialog(const QString &fileName, std::function<void()> beforeAccept)
{
    whenModal<QFileDialog>([fileName, beforeAccept = std::move(beforeAccept)](QFileDialog *dialog) {
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as the user would.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fileName);
        if (beforeAccept)
            beforeAccept();
        static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept is protected
    });
}

QTimer *answerMessageBox(MessageBoxSeen *box, std::function<void(QWidget *messageBox)> inspect,
                         QMessageBox::Icon onlyIcon)
{
    return answerNextMessageBox(QMessageBox::Ok, box, std::move(inspect), onlyIcon);
}

QTimer *answerMessageBoxWith(QMessageBox::StandardButton answer, MessageBoxSeen *box)
{
    return answerNextMessageBox(answer, box, {}, QMessageBox::NoIcon);
}

void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

bool programEnds(const std::function<void()> &action, int timeoutMs)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // exit(1) makes exec() return 1, so a timeout reads as false, while an ordinary quit returns
    // 0.
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(timeoutMs);
    // Queued rather than called, because a quit requested before exec() starts would have no loop
    // to end.
    QTimer::singleShot(0, qApp, action);
    return QApplication::exec() == 0;
}

bool useFontOfEnvironment()
{
    const QString family = qEnvironmentVariable("QUENVALE_TEST_FONT");
    if (family.isEmpty())
        return true;
    QFont font = QApplication::font();
    font.setFamilies({family});
    // Fontconfig names a family that two foundries make "Family [foundry]".
    const QString found = QFontInfo(font).family().section(QStringLiteral(" ["), 0, 0);
    // QFontInfo tells the font really in use, so a substitute for a missing family shows here as
    // another name.
    if (found.compare(family, Qt::CaseInsensitive) != 0) {
        qCritical("The font %s is not installed (%s stands in for it)", qPrintable(family), qPrintable(found));
        return false;
    }
    QApplication::setFont(font);
    return true;
}
