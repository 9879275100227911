#ifndef QUENVALE_PATCHFILE_PATCHFORMAT_H
#define QUENVALE_PATCHFILE_PATCHFORMAT_H

#include "bytes/bytes.h"

// A patch of a change, for sharing the change without the ROM: an emulator
// applies it to the player's own ROM while loading it.
enum class PatchFormat { Ips, Bps };

// A patch in the given format that turns original into changed (see
// ipsPatch() and bpsPatch()). Raises Error when the format cannot make
// changed.
Bytes makePatch(PatchFormat format, ByteView original, ByteView changed);

#endif
