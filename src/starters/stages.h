#ifndef QUENVALE_STARTERS_STAGES_H
#define QUENVALE_STARTERS_STAGES_H

#include "bytes/workingcopy.h"
#include "starters/romprofile.h"
#include "starters/startertable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Writes the byte of a value field's text (UTF-8) into the selected byte of
// the working copy. A text that gives no byte writes kept, the species the
// starter is now, when the ROM is known to hold one, and otherwise leaves the
// byte as it is.
void writeFieldText(WorkingCopy &rom, std::string_view text, std::optional<std::uint8_t> kept = std::nullopt);

// Performs one stage (1 to 5) of the starter change on a ROM whose profile was
// read before the first stage: for each place of the stage in the profile's
// layout, in order, selects the place's byte and calls writeField with the
// place's field, which writes that field's current text into the
// selection. Then, on a recognised ROM, the picture repair stage gives the
// pictures that an older table overwrote their bytes back; on a Red or Blue
// ROM, Oak's questions are made to name the species the balls now give and
// the lab to show their whole Pokédex pages, the rival's later parties take
// the evolved forms of the starter he took, and the last stage sets the
// global checksum. A place past the end of the copy raises "Invalid
// SelStart"; the places before it stay written and the ones after it are not
// performed.
void performStage(int stage, WorkingCopy &rom, const RomProfile &profile,
                  const std::function<void(ValueField)> &writeField);

// The same, writing fixed texts: fieldTexts holds the first, second and third
// field's text.
using FieldTexts = std::array<std::string, 3>;
void performStage(int stage, WorkingCopy &rom, const RomProfile &profile, const FieldTexts &fieldTexts);

// How many of the profile's places hold each field's starter (the first,
// second and third), and so take its byte: where none does, a field's byte
// is written nowhere.
std::array<int, 3> placesHeld(ByteView rom, const RomProfile &profile);

// Performs the five stages, one after another, with fixed field texts. A
// stage that fails ("Invalid SelStart") leaves the stages after it undone.
void performStages(WorkingCopy &rom, const RomProfile &profile, const FieldTexts &fieldTexts);

#endif
