#ifndef QUENVALE_FORMS_RXSPINEDIT_H
#define QUENVALE_FORMS_RXSPINEDIT_H

#include <QAbstractSpinBox>

// A spin field that holds one byte as hexadecimal text, with an up-down arrow
// pair beside it. Its text starts as "0" and is never rewritten except by
// stepping. Typing accepts signs and up to two hex digits; anything else is
// refused with a beep. Stepping reads the text as a hex number (0 if it is
// not one), moves it by one within 0..FF and shows it in upper case without
// leading zeros. Enter is left to the window. Its context menu, F4 and
// Alt+Down ask for the species chooser.
class TRxSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool ArrowKeys READ arrowKeys WRITE setArrowKeys)

public:
    explicit TRxSpinEdit(QWidget *parent = nullptr);

    // Whether the Up and Down keys step the value, as the arrows do.
    bool arrowKeys() const { return m_arrowKeys; }
    void setArrowKeys(bool on) { m_arrowKeys = on; }

    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

    // Replaces the whole text with text, as selecting all and typing it
    // would.
    void typeOver(const QString &text);

signals:
    // The text changed, typed or stepped.
    void textChanged(const QString &text);
    // The user asked to choose a species for the field: "Choose Pokémon…"
    // in its context menu, F4 or Alt+Down. Never sent while it is disabled.
    void chooseRequested();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int value() const;
    QString textAfterTyping(const QString &typed) const;

    bool m_arrowKeys = true;
};

#endif
