// Checks the hex-text-to-bytes codec, the byte a field's text writes and its
// species description against a model built on QByteArray::fromHex. The
// input is the text as UTF-8, well formed or not.

#include "bytes/hextext.h"
#include "platform/coreedge.h"
#include "starters/fieldbyte.h"
#include "starters/starterwords.h"
#include "fuzzinput.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    QByteArray digits;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            digits.append(c);
    }
    const QByteArray expected = QByteArray::fromHex(digits.left(digits.size() & ~qsizetype(1)));
    check(qtBytes(hexTextToBytes(text)) == expected);

    std::optional<quint8> written;
    if (expected.size() == 1)
        written = quint8(expected[0]);
    else if (digits.size() == 1 && digits != "0")
        written = quint8(QByteArray::fromHex("0" + digits)[0]);
    check(fieldByte(text) == written);

    const std::string description = starterDescription(text);
    if (written)
        check(description.starts_with(QByteArray(1, char(*written)).toHex().toUpper().toStdString()));
    else
        check(description == "This starter is left as it is");
    return 0;
}
