#ifndef QUENVALE_TESTS_UIDRIVER_H
#define QUENVALE_TESTS_UIDRIVER_H

#include <QString>

#include <functional>

class QWidget;

// Accepts the next open-file dialog with fileName, or cancels it when
// fileName is empty. beforeAccept, when given, runs once the name is typed.
void answerOpenDialog(const QString &fileName, std::function<void()> beforeAccept = {});

// What the next error box shows, filled in when it closes: its caption, its
// text and whether it carries the error icon. Its OK button is pressed,
// after inspect, when given, has looked at the open box.
struct ErrorBox
{
    QString caption;
    QString text;
    bool errorIcon = false;
    bool shown = false;
};
void answerErrorBox(ErrorBox *box, std::function<void(QWidget *messageBox)> inspect = {});

// Replaces the text of a field by typing text into it, as the user would.
void typeInto(QWidget *field, const QString &text);

// Runs the program's event loop with action queued in it; true when the
// loop ended by itself (the program ended) within timeoutMs.
bool programEnds(const std::function<void()> &action, int timeoutMs = 10000);

#endif
