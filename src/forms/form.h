#ifndef QUENVALE_FORMS_FORM_H
#define QUENVALE_FORMS_FORM_H

#include <QWidget>

class QPushButton;

// A top-level window of the program. A plain widget window reads to screen
// readers as a mere filler; a form reads as a window named by its caption.
//
// Return and the keypad's Enter press the focused push button as Space
// does, as on Windows and in GTK: Qt gives them to a button only inside a
// dialog, and a form is not one. Escape does nothing: no form has a Cancel.
class TForm : public QWidget
{
    Q_OBJECT

public:
    TForm(QWidget *parent, Qt::WindowFlags flags);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QPushButton *focusedButton() const;

    // The key, Return or Enter, that pressed the focused button; 0 once it is released.
    int m_buttonKey = 0;
};

#endif
