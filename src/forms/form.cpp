#include "forms/form.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {

QAccessibleInterface *formAccessible(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Return or Enter alone, as a dialog takes them for its default button;
// with Ctrl, Alt or Shift they are left to shortcuts.
bool pressesButton(const QKeyEvent &event)
{
    return isReturnKey(event.key()) && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Gives the button the Space key in place of event, so that it is pressed or
// released by its own handling of Space, with the same signals.
void sendAsSpace(QPushButton *button, const QKeyEvent &event)
{
    QKeyEvent space(event.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), event.isAutoRepeat());
    QCoreApplication::sendEvent(button, &space);
}

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    static const bool installed = [] {
        QAccessible::installFactory(formAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// A key that the focused control leaves unhandled comes here. A push button
// leaves Return and Enter to its dialog, a field passes them on after its own
// handling; only those that a button passes on press it.
void TForm::keyPressEvent(QKeyEvent *event)
{
    QPushButton *const button = focusedButton();
    if (!button || !pressesButton(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held down repeats its press, and a button already down (by
    // Space, or by the other of Return and Enter) is not pressed again.
    if (event->isAutoRepeat() || button->isDown())
        return;
    m_buttonKey = event->key();
    sendAsSpace(button, *event);
}

void TForm::keyReleaseEvent(QKeyEvent *event)
{
    if (m_buttonKey == 0 || event->key() != m_buttonKey) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    // Forgotten first: the click may run a dialog's loop before it returns.
    m_buttonKey = 0;
    // Where the focus has left the button, it lost its press with the focus.
    if (QPushButton *const button = focusedButton())
        sendAsSpace(button, *event);
}

QPushButton *TForm::focusedButton() const
{
    return qobject_cast<QPushButton *>(focusWidget());
}
