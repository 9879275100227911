/*
 * Completes the change: OK compares the working copy with its file, saves it and closes Form1,
 * whose close event ends the program. Closing this window instead also closes Form1 but saves
 * nothing, so the changes in the working copy are dropped.
 */
#include "ui/Unit3.h"

#include "forms/application.h"
#include "forms/hexeditor.h"
#include "platform/error.h"
#include "platform/filestore.h"
#include "platform/romfile.h"
#include "ui/Unit1.h"
#include "ui/controls.h"
#include "ui/formfont.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : TForm(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Done"));
    setFont(formFont(11));
    move(301, 202);
    setFixedSize(211, 99);

    Label1 = makeLabel(this, QStringLiteral("Starting Pokémons have been changed successfully!"), {8, 8, 201, 41}, 16, true);
    Button1 = makeButton(this, QStringLiteral("OK"), {64, 64, 75, 25}, 11);
    connect(Button1, &QPushButton::clicked, this, eventHandler(this, &TForm3::Button1Click));
}

void TForm3::Button1Click()
{
    HexDocument &rom = Form1->HexEditor1->document();
    // Another program may have written to the file since it was opened;
    // what it wrote is not lost without a Yes.
    const FileMatch match = rom.compareWithFile();
    if (match == FileMatch::Unreadable)
        raiseError(rom.errorString());
    // A match of Same skips the question. After a No nothing is written and the window stays open,
    // so OK can be pressed again.
    if (match != FileMatch::Same && !TApplication::askYesNo(saveOverQuestion(match, rom.fileName())))
        return;
    // Saving comes first because closing Form1 ends the event loop.
    saveRom(rom, rom.fileName());
    Form1->close();
}

void TForm3::FormClose()
{
    Form1->close();
}

void TForm3::closeEvent(QCloseEvent *event)
{
    event->accept();
    TApplication::runHandler([this] { FormClose(); });
}
