#ifndef QUENVALE_STARTERS_ROMFILE_H
#define QUENVALE_STARTERS_ROMFILE_H

#include "starters/romprofile.h"
#include "starters/stages.h"

#include <QString>

class HexDocument;

// Opening, changing and saving a ROM file: the one path that the windows, a
// dropped file and the command line all take. Each raises Error with the
// reason when it fails.

// Loads the working copy from fileName, refusing a file too large to be a
// Game Boy ROM, and tells what the ROM was found to be. On failure the copy
// stays as it was.
RomProfile loadRom(HexDocument &rom, const QString &fileName);

// The warning for a ROM that does not look like English Red or Blue.
QString unexpectedRomText(const QString &fileName);

// Performs the five stages, one after another, with fixed field texts. A
// stage that fails ("Invalid SelStart") leaves the stages after it undone;
// nothing reaches the file until it is saved.
void performStages(HexDocument &rom, const RomProfile &profile, const FieldTexts &fieldTexts);

// Replaces the contents of fileName with the working copy, the safe way
// (HexDocument::saveToFile).
void saveRom(HexDocument &rom, const QString &fileName);

#endif
