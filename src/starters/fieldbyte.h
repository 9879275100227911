#ifndef QUENVALE_STARTERS_FIELDBYTE_H
#define QUENVALE_STARTERS_FIELDBYTE_H

#include <cstdint>
#include <optional>
#include <string_view>

// The byte a value field's text (UTF-8) writes, or nothing when the text leaves the
// ROM as it is. Two hex digits give their byte ("B0", "b0" and "+B0" give B0).
// A lone digit from 1 to F gives 01 to 0F, so that a field stepped to a
// single digit still writes what it shows. The initial "0", a text with no
// digit and a text of more than one byte write nothing.
std::optional<std::uint8_t> fieldByte(std::string_view text);

#endif
