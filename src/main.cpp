#include "cli/commandline.h"
#include "forms/application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

int main(int argc, char *argv[])
{
    if (isCommandLineRun(argc, argv))
        return runCommandLine(argc, argv);
    TApplication application(argc, argv);
    TForm1 form1;
    Form1 = &form1;
    form1.show(); // the other windows are not needed before it shows
    TForm2 form2;
    Form2 = &form2;
    TForm3 form3;
    Form3 = &form3;
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 2)
        form1.openRomLater(arguments[1]); // a ROM named on the command line
    return application.exec();
}
