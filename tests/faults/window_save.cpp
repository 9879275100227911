// Saves a ROM as the windows do, for the kill test to stop at each of the
// save's system calls: opens ROM in the main window as Open rom does, types
// the three starters over its fields, starts the change and runs the five
// stages as its timers run them, and presses OK in the completion window
// (TForm3::Button1Click), which checks the file and saves it. Nothing waits
// on the event loop, so the calls come in the same order every time.
//   window_save ROM FIRST SECOND THIRD
// Exits 0 once OK has saved; on an error prints it and exits 1. Run it on
// Qt's offscreen platform.

#include "forms/application.h"
#include "forms/rxspinedit.h"
#include "platform/error.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: window_save ROM FIRST SECOND THIRD\n");
        return 1;
    }
    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    Form1 = &form1;
    Form2 = &form2;
    Form3 = &form3;
    try {
        form1.openRom(arguments[1]);
        form1.RxSpinEdit1->typeOver(arguments[2]);
        form1.RxSpinEdit2->typeOver(arguments[3]);
        form1.RxSpinEdit3->typeOver(arguments[4]);
        form1.Button2Click();
        form1.Timer1Timer();
        form1.Timer2Timer();
        form1.Timer3Timer();
        form1.Timer4Timer();
        form1.Timer5Timer();
        form3.Button1Click();
    } catch (const Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(errorMessage(error)));
        return 1;
    }
    return 0;
}
