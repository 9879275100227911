/*
 * Builds the progress window, whose bar the main window moves on, and makes closing it close
 * Form1, which ends the event loop.
 */
#include "ui/Unit2.h"

#include "forms/application.h"
#include "ui/Unit1.h"
#include "ui/controls.h"
#include "ui/formfont.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hacking..."));
    setFont(formFont(11));
    move(338, 179);
    resize(266, 124);

    Label1 = makeLabel(this, QStringLiteral("Searching and replacing hex nubers. Please wait..."), {8, 8, 204, 40}, 16, true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(8, 64, 241, 23);
    // Form1 adds 1 after each of its five stages, so the bar is full when the fifth ends.
    ProgressBar1->setRange(0, 5);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(QStringLiteral("Progress"));
}

void TForm2::FormClose()
{
    Form1->close();
}

void TForm2::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Hiding sends no close event, so the main window's hide() after the last stage does not come
    // here.
    TApplication::runHandler([this] { FormClose(); });
}
