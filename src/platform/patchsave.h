#ifndef QUENVALE_PLATFORM_PATCHSAVE_H
#define QUENVALE_PLATFORM_PATCHSAVE_H

#include "bytes/bytes.h"
#include "patchfile/patchformat.h"

#include <QString>

#include <optional>

// The format that a patch file's name asks for by its extension: ".ips" or
// ".bps", in any letter case. Nothing for any other name.
std::optional<PatchFormat> patchFormatOf(const QString &fileName);

// Writes a patch that turns original into changed to fileName, in the format
// its name asks for, the safe way a ROM is saved, and returns the patch's
// size. Raises Error with the reason when the name asks for no format, the
// format cannot make changed, or the save fails; fileName is then as it was
// (no file when there was none), but for a save that was made and may not be
// on disk yet (see replaceFile()).
qint64 savePatch(ByteView original, ByteView changed, const QString &fileName);

#endif
