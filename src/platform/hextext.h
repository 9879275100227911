#ifndef QUENVALE_PLATFORM_HEXTEXT_H
#define QUENVALE_PLATFORM_HEXTEXT_H

#include <QByteArray>
#include <QStringView>

// The value of an ASCII hexadecimal digit (either case), or -1 for any other
// character.
int hexDigitValue(QChar c);

// Turns hexadecimal text into bytes: characters that are not hex digits are
// skipped, the remaining digits are paired from the left (high nibble first)
// and a last digit without a partner is dropped. "-99" gives 99, "1A5" gives
// 1A and "0" gives nothing.
QByteArray hexTextToBytes(QStringView text);

// Whether a hex field of one byte takes text as typed: nothing but signs
// ("+", "-") and hex digits, and at most two digits. The empty text is taken.
bool isByteFieldText(QStringView text);

#endif
