#ifndef QUENVALE_STARTERS_FIELDBYTE_H
#define QUENVALE_STARTERS_FIELDBYTE_H

#include <QStringView>

#include <optional>

// The byte a value field's text writes, or nothing when the text leaves the
// ROM as it is. Two hex digits give their byte ("B0", "b0" and "+B0" give B0).
// A lone digit from 1 to F gives 01 to 0F, so that a field stepped to a
// single digit still writes what it shows. The initial "0", a text with no
// digit and a text of more than one byte write nothing.
std::optional<quint8> fieldByte(QStringView text);

#endif
