/*
 * Keeps the number only as the line edit's text: value() parses it on demand, and steps write a
 * new text back. Key presses are sorted first into chooser requests, the context menu, steps and
 * typing; typed text is tried out with textAfterTyping and validate before the base class sees it,
 * which allows the beep. The context menu runs its own event loop, so its choice is acted on only
 * after checking that the field still exists and is enabled.
 */
#include "forms/rxspinedit.h"

#include "bytes/hextext.h"
#include "platform/coreedge.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int maxValue = 0xFF;

// F4 and Alt+Down open a choice, as they do in a combo box.
bool asksForChooser(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        || (event.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

bool asksForContextMenu(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

TRxSpinEdit::TRxSpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    // Set before the connection, so the initial text sends no textChanged.
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TRxSpinEdit::textChanged);
}

QValidator::State TRxSpinEdit::validate(QString &input, int &) const
{
    return isByteFieldText(coreText(input)) ? QValidator::Acceptable : QValidator::Invalid;
}

int TRxSpinEdit::value() const
{
    const QString current = text();
    // A sign or an empty text makes the value 0, so stepping up once from "-5" gives "1".
    const bool isNumber = !current.isEmpty()
        && std::all_of(current.cbegin(), current.cend(), [](QChar c) { return hexDigitValue(c.unicode()) >= 0; });
    return isNumber ? current.toInt(nullptr, 16) : 0;
}

void TRxSpinEdit::stepBy(int steps)
{
    // Page Up and Page Down pass 10 steps at a time, so "FA" stepped up by 10 stops at "FF".
    const int stepped = std::clamp(value() + steps, 0, maxValue);
    lineEdit()->setText(QString::number(stepped, 16).toUpper());
}

void TRxSpinEdit::typeOver(const QString &text)
{
    lineEdit()->selectAll();
    lineEdit()->insert(text);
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
    // The typed text replaces a selection: with the F of "1F" selected, typing A gives "1A".
    if (edit->hasSelectedText()) {
        position = edit->selectionStart();
        result.remove(position, edit->selectedText().size());
    }
    return result.insert(position, typed);
}

void TRxSpinEdit::keyPressEvent(QKeyEvent *event)
{
    if (asksForChooser(*event)) {
        event->accept();
        emit chooseRequested();
        return;
    }
    if (asksForContextMenu(*event)) {
        event->accept();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, rect().center(), mapToGlobal(rect().center()));
        contextMenuEvent(&menuEvent);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Left ignored, the key goes on to the parent widget.
        if (!m_arrowKeys) {
            event->ignore();
            return;
        }
        break;
    default:
        // Backspace, Return and the like carry no printable text and skip the check.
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

// The text box's own menu and the steps, as in any spin field, with
// "Choose Pokémon…" first.
void TRxSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // The menu is a child of the line edit, so it goes with the field if that is destroyed while
    // the menu is open; the QPointer then turns null and the delete below does nothing.
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    const QList<QAction *> editActions = menu->actions();
    auto *choose = new QAction(QStringLiteral("Choose Pok\u00e9mon\u2026"), menu);
    // value(0) is null for an empty menu, and inserting before null appends.
    menu->insertAction(editActions.value(0), choose);
    menu->insertSeparator(editActions.value(0));
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction *up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(steps & StepUpEnabled);
    QAction *down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(steps & StepDownEnabled);

    const QPointer<TRxSpinEdit> alive = this;
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    QAction *const picked = menu->exec(at);
    // Compared before the delete, which destroys the actions with their menu.
    const bool chosen = picked == choose;
    const int step = picked == up ? 1 : picked == down ? -1 : 0;
    delete menu.data();
    if (!alive || !isEnabled())
        return;
    // Only once the menu is gone, so that no window of it outlives the choice.
    if (chosen)
        emit chooseRequested();
    else if (step != 0)
        stepBy(step);
}
