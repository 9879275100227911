#include "cli/commandline.h"
#include "forms/application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

#include <memory>

int main(int argc, char *argv[])
{
    if (isCommandLineRun(argc, argv))
        return runCommandLine(argc, argv);
    TApplication application(argc, argv);
    TForm1 form1;
    Form1 = &form1;
    form1.show();
    // The other windows are not needed before the main window is drawn.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    application.afterFirstFrame([&] {
        form2 = std::make_unique<TForm2>();
        Form2 = form2.get();
        form3 = std::make_unique<TForm3>();
        Form3 = form3.get();
    });
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 2)
        form1.openRomLater(arguments[1]); // a ROM named on the command line
    return application.exec();
}
