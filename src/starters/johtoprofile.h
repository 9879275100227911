#ifndef QUENVALE_STARTERS_JOHTOPROFILE_H
#define QUENVALE_STARTERS_JOHTOPROFILE_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"

#include <optional>

// The profile of a Gold, Silver or Crystal ROM, whose starters' places are
// found through its own tables and code (johto/johtofinder.h): its balls'
// twelve places are the first stage's, written as fields, and its layout
// goes with the profile for the other stages' checked writes. Nothing for a
// ROM that is none of these games.
std::optional<RomProfile> johtoProfileOf(ByteView rom);

#endif
