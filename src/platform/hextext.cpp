/*
 * Picks hex digits out of typed text, to make bytes or to vet a one-byte field; both go through
 * hexDigitValue(), so they agree on what a digit is.
 */
#include "platform/hextext.h"

namespace {

constexpr int byteFieldDigits = 2;

} // namespace

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QByteArray hexTextToBytes(QStringView text)
{
    QByteArray bytes;
    int highNibble = -1;
    for (const QChar c : text) {
        const int nibble = hexDigitValue(c);
        // A skipped character leaves a waiting high nibble in place: "1-A" still pairs to 1 << 4 |
        // 10, or 0x1A.
        if (nibble < 0)
            continue;
        if (highNibble < 0) {
            highNibble = nibble;
        } else {
            bytes.append(char(highNibble << 4 | nibble));
            highNibble = -1;
        }
    }
    return bytes;
}

bool isByteFieldText(QStringView text)
{
    int digits = 0;
    for (const QChar c : text) {
        if (hexDigitValue(c) >= 0)
            ++digits;
        else if (c != u'+' && c != u'-')
            return false;
    }
    return digits <= byteFieldDigits;
}
