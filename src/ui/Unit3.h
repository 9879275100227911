#ifndef QUENVALE_UI_UNIT3_H
#define QUENVALE_UI_UNIT3_H

#include "forms/form.h"

class QLabel;
class QPushButton;

// The completion window: OK saves the changed ROM over the opened file and
// ends the program; when another program has changed, deleted or renamed the
// file since it was opened, only after a Yes to the question box.
class TForm3 : public TForm
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *Button1;

    void Button1Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TForm3 *Form3;

#endif
