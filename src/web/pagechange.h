#ifndef QUENVALE_WEB_PAGECHANGE_H
#define QUENVALE_WEB_PAGECHANGE_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"
#include "starters/stages.h"

// What a download of the page holds: the changed ROM, or a patch of the
// change in one of the two formats.
enum class Download { Rom, BpsPatch, IpsPatch };

// The change of the command line on the ROM's bytes in memory: the five
// stages with the three field texts, and then the changed ROM, as
// --output writes it, or the patch from the ROM as it was to the ROM as
// changed, as --patch writes it. changed receives the changed ROM. Raises
// Error when a stage or the patch's format fails.
Bytes downloadOf(ByteView rom, const RomProfile &profile, const FieldTexts &texts, Download download, Bytes &changed);

#endif
