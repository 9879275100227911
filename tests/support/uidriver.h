#ifndef QUENVALE_TESTS_UIDRIVER_H
#define QUENVALE_TESTS_UIDRIVER_H

#include <QMessageBox>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

// Accepts the next open-file dialog with fileName, or cancels it when
// fileName is empty. beforeAccept, when given, runs once the name is typed.
void answerOpenDialog(const QString &fileName, std::function<void()> beforeAccept = {});

// What a message box showed, filled in as it is answered.
struct MessageBoxSeen
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton; // what Escape and closing the box answer
    bool shown = false;
};

// Answers the next message box with OK, after inspect, when given, has
// looked at the open box, and tells what it showed in *box. With an icon
// given, only a box with that icon is answered. Returns the poll that waits
// for the box; it deletes itself once it has answered one.
QTimer *answerMessageBox(MessageBoxSeen *box, std::function<void(QWidget *messageBox)> inspect = {},
                         QMessageBox::Icon onlyIcon = QMessageBox::NoIcon);

// Answers the next message box by clicking its button answer, and tells
// what it showed in *box.
QTimer *answerMessageBoxWith(QMessageBox::StandardButton answer, MessageBoxSeen *box);

// Replaces the text of a field by typing text into it, as the user would.
void typeInto(QWidget *field, const QString &text);

// Runs the program's event loop with action queued in it; true when the
// loop ended by itself (the program ended) within timeoutMs.
bool programEnds(const std::function<void()> &action, int timeoutMs = 10000);

// Sets the font family that QUENVALE_TEST_FONT names, when it names one, as
// the application's font, as a desktop with other fonts gives it; false,
// with a message, when that family is not installed and another would stand
// in for it.
bool useFontOfEnvironment();

#endif
