// Types, deletes and steps at random in a hex spin field and checks after
// every step that it holds at most one byte as the user may type it, and
// that stepping shows the expected upper-case number.

#include "bytes/hextext.h"
#include "forms/rxspinedit.h"
#include "fuzzinput.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

bool typeable(const QString &text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (hexDigitValue(c.unicode()) >= 0)
            ++digits;
        else if (c != u'+' && c != u'-')
            return false;
    }
    return digits <= 2;
}

// The value stepping starts from: the text as a hex number, or 0.
int steppingValue(const QString &text)
{
    bool isNumber = !text.isEmpty();
    for (const QChar c : text)
        isNumber = isNumber && hexDigitValue(c.unicode()) >= 0;
    return isNumber ? text.toInt(nullptr, 16) : 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_spinedit";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // kept to the end: Qt cannot be torn down after exit() began

    // Fonts and styles load their caches on first use, once for the whole
    // run, rather than inside the first input.
    TRxSpinEdit warmUp;
    warmUp.show();
    QTest::keyClick(&warmUp, Qt::Key_Up);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    TRxSpinEdit field; // key events reach it unshown, which is much faster
    field.setArrowKeys(data[0] & 1);
    check(field.text() == QStringLiteral("0"));

    for (size_t i = 1; i < size; ++i) {
        const QString before = field.text();
        const int value = steppingValue(before);
        const int argument = i + 1 < size ? data[i + 1] : 0;
        std::optional<int> step; // set: the text must show value + step
        bool keepsText = false;
        switch (data[i] % 8) {
        case 0: // type any Latin-1 character
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(QChar(argument)), Qt::NoModifier);
            ++i;
            break;
        case 1: // nothing at FF, or when the keys do not step
            QTest::keyClick(&field, Qt::Key_Up);
            if (field.arrowKeys() && value < 0xFF)
                step = 1;
            else
                keepsText = true;
            break;
        case 2: // nothing at 0, or when the keys do not step
            QTest::keyClick(&field, Qt::Key_Down);
            if (field.arrowKeys() && value > 0)
                step = -1;
            else
                keepsText = true;
            break;
        case 3:
            QTest::keyClick(&field, Qt::Key_Backspace);
            break;
        case 4:
            QTest::keyClick(&field, argument & 1 ? Qt::Key_Home : Qt::Key_End);
            ++i;
            break;
        case 5:
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            break;
        case 6:
            QTest::keyClick(&field, Qt::Key_Return);
            keepsText = true;
            break;
        case 7:
            field.stepBy(argument - 128);
            step = argument - 128;
            ++i;
            break;
        }
        check(typeable(field.text()));
        if (step)
            check(field.text() == QString::number(std::clamp(value + *step, 0, 0xFF), 16).toUpper());
        if (keepsText)
            check(field.text() == before);
    }
    return 0;
}
