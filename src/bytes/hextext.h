#ifndef QUENVALE_BYTES_HEXTEXT_H
#define QUENVALE_BYTES_HEXTEXT_H

#include "bytes/bytes.h"

#include <string_view>

// The value of an ASCII hexadecimal digit (either case), or -1 for any other
// character.
int hexDigitValue(char32_t c);

// Turns hexadecimal text (UTF-8) into bytes: characters that are not hex
// digits are skipped, the remaining digits are paired from the left (high
// nibble first) and a last digit without a partner is dropped. "-99" gives
// 99, "1A5" gives 1A and "0" gives nothing.
Bytes hexTextToBytes(std::string_view text);

// Whether a hex field of one byte takes text (UTF-8) as typed: nothing but
// signs ("+", "-") and hex digits, and at most two digits. The empty text is
// taken.
bool isByteFieldText(std::string_view text);

#endif
