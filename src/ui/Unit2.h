#ifndef QUENVALE_UI_UNIT2_H
#define QUENVALE_UI_UNIT2_H

#include "forms/form.h"

class QLabel;
class QProgressBar;

// The progress window, shown while the five stages run.
class TForm2 : public TForm
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    QLabel *Label1;
    QProgressBar *ProgressBar1;

    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TForm2 *Form2;

#endif
