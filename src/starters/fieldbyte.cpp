#include "starters/fieldbyte.h"

#include "platform/hextext.h"

std::optional<quint8> fieldByte(QStringView text)
{
    const QByteArray bytes = hexTextToBytes(text);
    if (bytes.size() == 1)
        return quint8(bytes.front());
    if (bytes.isEmpty()) {
        // No byte means at most one digit: that digit, unless it is 0.
        for (const QChar c : text) {
            if (const int digit = hexDigitValue(c); digit > 0)
                return quint8(digit);
        }
    }
    return std::nullopt;
}
