/*
 * Makes labels and buttons at fixed coordinates within their parent, which owns and deletes them.
 * Each gets its own font at the given pixel size, so a later change of the parent's font leaves
 * its size alone.
 */
#include "ui/controls.h"

#include "ui/formfont.h"

#include <QLabel>
#include <QPushButton>

QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, int pixelSize, bool wordWrap)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(formFont(pixelSize));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &text, const QRect &geometry, int pixelSize)
{
    auto *button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setFont(formFont(pixelSize));
    return button;
}
