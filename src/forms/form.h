#ifndef QUENVALE_FORMS_FORM_H
#define QUENVALE_FORMS_FORM_H

#include <QWidget>

// A top-level window of the program. A plain widget window reads to screen
// readers as a mere filler; a form reads as a window named by its caption.
class TForm : public QWidget
{
    Q_OBJECT

public:
    TForm(QWidget *parent, Qt::WindowFlags flags);
};

#endif
