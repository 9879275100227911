/*
 * Sets up a widget that takes neither keyboard focus nor mouse events.
 */
#include "forms/hexeditor.h"

THexEditor::THexEditor(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
