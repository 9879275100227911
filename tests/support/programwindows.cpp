/*
 * Holds the three forms in the shared Form pointers and opens a ROM by clicking Button1, with the
 * dialogs' answers set up before the click.
 */
#include "programwindows.h"

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "uidriver.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

ProgramWindows::ProgramWindows()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        qFatal("the main window was not shown");
}

ProgramWindows::~ProgramWindows()
{
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}

MessageBoxSeen ProgramWindows::open(const QString &fileName, std::function<void()> beforeAccept)
{
    answerOpenDialog(fileName, std::move(beforeAccept));
    MessageBoxSeen warning;
    const QPointer<QTimer> poll = answerMessageBox(&warning, {}, QMessageBox::Warning);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // Stops the polling before warning, which it points to, goes away; the QPointer is null if the
    // timer is already gone.
    delete poll; // no warning came
    return warning;
}
