/*
 * A spin box for one byte in hexadecimal, 0 to FF. The number has no field of its own: value()
 * parses the line edit's text each time, and stepping rewrites that text. Printable keys are tried
 * against validate() before the base class sees them, so a refused key leaves the text alone.
 */
#include "platform/rxspinedit.h"

#include "platform/hextext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int maxValue = 0xFF;

} // namespace

TRxSpinEdit::TRxSpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TRxSpinEdit::textChanged);
}

QValidator::State TRxSpinEdit::validate(QString &input, int &) const
{
    return isByteFieldText(input) ? QValidator::Acceptable : QValidator::Invalid;
}

int TRxSpinEdit::value() const
{
    const QString current = text();
    // Checked digit by digit because toInt() with base 16 would also take a sign or a 0x prefix.
    const bool isNumber = !current.isEmpty()
        && std::all_of(current.cbegin(), current.cend(), [](QChar c) { return hexDigitValue(c) >= 0; });
    return isNumber ? current.toInt(nullptr, 16) : 0;
}

void TRxSpinEdit::stepBy(int steps)
{
    // Stops at the ends instead of wrapping: ten steps up from FA (250) give FF, not 04.
    const int stepped = std::clamp(value() + steps, 0, maxValue);
    lineEdit()->setText(QString::number(stepped, 16).toUpper());
}

QAbstractSpinBox::StepEnabled TRxSpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() < maxValue)
        enabled |= StepUpEnabled;
    if (value() > 0)
        enabled |= StepDownEnabled;
    return enabled;
}

QString TRxSpinEdit::textAfterTyping(const QString &typed) const
{
    const QLineEdit *edit = lineEdit();
    QString result = edit->text();
    int position = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        // Typing replaces the selection, so the text goes in at its start, wherever the cursor
        // stands: "B0" with the 0 selected and C typed gives "BC".
        position = edit->selectionStart();
        result.remove(position, edit->selectedText().size());
    }
    return result.insert(position, typed);
}

void TRxSpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!m_arrowKeys) {
            // An ignored key event goes on to the parent widget, which can then use the key
            // itself.
            event->ignore();
            return;
        }
        break;
    default:
        if (const QString typed = event->text(); !typed.isEmpty() && typed.front().isPrint()) {
            QString candidate = textAfterTyping(typed);
            int position = 0;
            if (validate(candidate, position) == QValidator::Invalid) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}
