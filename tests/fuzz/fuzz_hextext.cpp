// Checks the hex-text-to-bytes codec, the byte a field's text writes and its
// species description against a model built on QByteArray::fromHex.

#include "platform/hextext.h"
#include "starters/fieldbyte.h"
#include "starters/starterwords.h"
#include "fuzzinput.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray digits;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'))
            digits.append(char(u));
    }
    const QByteArray expected = QByteArray::fromHex(digits.left(digits.size() & ~qsizetype(1)));
    check(hexTextToBytes(text) == expected);

    std::optional<quint8> written;
    if (expected.size() == 1)
        written = quint8(expected[0]);
    else if (digits.size() == 1 && digits != "0")
        written = quint8(QByteArray::fromHex("0" + digits)[0]);
    check(fieldByte(text) == written);

    const QString description = starterDescription(text);
    if (written)
        check(description.startsWith(QString::fromLatin1(QByteArray(1, char(*written)).toHex().toUpper())));
    else
        check(description == QStringLiteral("This starter is left as it is"));
    return 0;
}
