#ifndef QUENVALE_FORMS_APPLICATION_H
#define QUENVALE_FORMS_APPLICATION_H

#include <QApplication>

#include <exception>
#include <functional>
#include <vector>

// The application object. Its title names the program on the desktop and
// captions the error box; its icon is every window's, set once the first
// window has been drawn. The program ends only when its main window closes
// (that window calls QCoreApplication::exit), not when the last window does.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // The text the error box shows for an error message: the message with
    // "." added when its last character sorts after ".".
    static QString errorBoxText(const QString &message);

    // The error box: a message box captioned with the title, with an error
    // icon, the error's message and an OK button.
    static void showException(const std::exception &error);

    // The question box: a message box captioned with the title, with a
    // question icon, the question and Yes and No buttons. No is the default
    // button and answers Escape and the box's closing; returns whether Yes
    // was pressed.
    static bool askYesNo(const QString &question);

    // Runs work once the first window's first frame is on the screen, so that
    // nothing that frame does not show delays it; at once when it already is.
    void afterFirstFrame(std::function<void()> work);

    // Runs an event handler. An error it raises is shown in the error box and
    // the handler is abandoned; nothing unwinds into Qt's event loop.
    template <class Handler>
    static void runHandler(Handler &&handler) noexcept
    {
        try {
            handler();
        } catch (const std::exception &error) {
            showException(error);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What waits for the first frame; empty once it is on the screen.
    std::vector<std::function<void()>> m_afterFirstFrame;
    bool m_firstFrameShown = false;
};

// A slot that runs form->method as an event handler (see runHandler).
template <class Form>
auto eventHandler(Form *form, void (Form::*method)())
{
    return [form, method] { TApplication::runHandler([&] { (form->*method)(); }); };
}

#endif
