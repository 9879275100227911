#include "starters/fieldbyte.h"

#include "bytes/hextext.h"

std::optional<std::uint8_t> fieldByte(std::string_view text)
{
    const Bytes bytes = hexTextToBytes(text);
    if (bytes.size() == 1)
        return bytes.front();
    if (bytes.empty()) {
        // No byte means at most one digit: that digit, unless it is 0.
        for (const char c : text) {
            if (const int digit = hexDigitValue(char32_t(static_cast<unsigned char>(c))); digit > 0)
                return std::uint8_t(digit);
        }
    }
    return std::nullopt;
}
