#ifndef QUENVALE_PATCH_STARTERPATCH_H
#define QUENVALE_PATCH_STARTERPATCH_H

#include "patch/startertable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>

class HexDocument;

// Writes the byte of a value field's text into the selected byte of the
// working copy; a text that gives no byte leaves it as it is.
void writeFieldText(HexDocument &rom, QStringView text);

// Performs one stage (1 to 5) of the starter patch: for each entry of the
// stage, in table order, selects the entry's byte and calls writeField with
// the entry's field, which writes that field's current text into the
// selection. An entry past the end of the copy raises "Invalid SelStart";
// the entries before it stay written and the ones after it are not performed.
void performStage(int stage, HexDocument &rom, const std::function<void(ValueField)> &writeField);

// The same, writing fixed texts: fieldTexts holds the first, second and third
// field's text.
using FieldTexts = std::array<QString, 3>;
void performStage(int stage, HexDocument &rom, const FieldTexts &fieldTexts);

#endif
