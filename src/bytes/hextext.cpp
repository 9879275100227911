#include "bytes/hextext.h"

namespace {

constexpr int byteFieldDigits = 2;

} // namespace

int hexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}

// A byte of UTF-8 that is part of a character beyond ASCII is no digit and
// no sign, as that character is not.
Bytes hexTextToBytes(std::string_view text)
{
    Bytes bytes;
    int highNibble = -1;
    for (const char c : text) {
        const int nibble = hexDigitValue(char32_t(static_cast<unsigned char>(c)));
        if (nibble < 0)
            continue;
        if (highNibble < 0) {
            highNibble = nibble;
        } else {
            bytes.push_back(std::uint8_t(highNibble << 4 | nibble));
            highNibble = -1;
        }
    }
    return bytes;
}

bool isByteFieldText(std::string_view text)
{
    int digits = 0;
    for (const char c : text) {
        if (hexDigitValue(char32_t(static_cast<unsigned char>(c))) >= 0)
            ++digits;
        else if (c != '+' && c != '-')
            return false;
    }
    return digits <= byteFieldDigits;
}
