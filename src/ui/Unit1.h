#ifndef QUENVALE_UI_UNIT1_H
#define QUENVALE_UI_UNIT1_H

#include "starters/romprofile.h"
#include "starters/startertable.h"

#include "forms/form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class THexEditor;
class TOpenDialog;
class TRxSpinEdit;

// The main window: opens a ROM, takes the three starter numbers and starts
// the change. Out of sight it holds the ROM working copy, the buttons that
// write each field into it and the timers that run the five stages.
class TForm1 : public TForm
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    QPushButton *Button1;
    QFrame *Bevel1;
    QLabel *Label2;
    TRxSpinEdit *RxSpinEdit1;
    TRxSpinEdit *RxSpinEdit2;
    TRxSpinEdit *RxSpinEdit3;
    QLabel *Label1;
    QPushButton *Button2;
    THexEditor *HexEditor1;
    QPushButton *Button4;
    QPushButton *Button3;
    QPushButton *Button5;
    TOpenDialog *OpenDialog1;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer3;
    QTimer *Timer4;
    QTimer *Timer5;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();

    // Opens a ROM, as "Open rom" does with the name accepted in the dialog:
    // loads the working copy, enables the fields and warns when the ROM does
    // not look like English Red or Blue. Raises Error when it cannot load.
    void openRom(const QString &fileName);
    // The same, for a ROM named from outside the window (on the command
    // line, or dropped): run once the event loop gets to it, with an error
    // shown in the error box.
    void openRomLater(const QString &fileName);

protected:
    void closeEvent(QCloseEvent *event) override;
    // One local file dropped on the window opens; anything else is refused.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    TRxSpinEdit *valueField(ValueField field) const;
    void describeField(ValueField field);
    void chooseSpecies(ValueField field);
    void writeField(ValueField field);
    QPushButton *writeButton(ValueField field) const;
    void runStage(int stage);

    // What the open ROM was found to be when it loaded.
    RomProfile m_romProfile;
};

extern TForm1 *Form1;

#endif
