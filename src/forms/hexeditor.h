#ifndef QUENVALE_FORMS_HEXEDITOR_H
#define QUENVALE_FORMS_HEXEDITOR_H

#include "platform/hexdocument.h"

#include <QWidget>

// The control that holds a window's working copy of a file. It is kept out
// of sight: it draws nothing, takes no focus and lets the mouse through; the
// bytes and their operations live in its document.
class THexEditor : public QWidget
{
    Q_OBJECT

public:
    explicit THexEditor(QWidget *parent = nullptr);

    HexDocument &document() { return m_document; }

private:
    HexDocument m_document;
};

#endif
