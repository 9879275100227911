#ifndef QUENVALE_UI_CONTROLS_H
#define QUENVALE_UI_CONTROLS_H

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A label whose text starts at its top left corner.
QLabel *makeLabel(QWidget *parent, const QString &text, const QRect &geometry, int pixelSize, bool wordWrap);

QPushButton *makeButton(QWidget *parent, const QString &text, const QRect &geometry, int pixelSize);

#endif
