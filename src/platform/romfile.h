#ifndef QUENVALE_PLATFORM_ROMFILE_H
#define QUENVALE_PLATFORM_ROMFILE_H

#include "platform/filestore.h"
#include "starters/romprofile.h"

#include <QString>

class HexDocument;

// Opening and saving a ROM file: the one path that the windows, a dropped
// file and the command line all take. Each raises Error with the reason when
// it fails.

// The limit a ROM is opened with: a file larger than a Game Boy cartridge
// holds is refused before it is read.
SizeLimit romSizeLimit();

// Loads the working copy from fileName, refusing a file too large to be a
// Game Boy ROM, and tells what the ROM was found to be. On failure the copy
// stays as it was.
RomProfile loadRom(HexDocument &rom, const QString &fileName);

// The warning for a ROM that does not look like English Red or Blue, with
// what it lacks of what must agree with its balls.
QString unexpectedRomText(const QString &fileName, const RomProfile &profile);

// Replaces the contents of fileName with the working copy, the safe way
// (HexDocument::saveToFile).
void saveRom(HexDocument &rom, const QString &fileName);

#endif
