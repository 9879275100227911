#ifndef QUENVALE_CLI_ROMCOMMANDS_H
#define QUENVALE_CLI_ROMCOMMANDS_H

#include "starters/stages.h"

#include <QString>

#include <optional>

// The commands of the command line. Each prints its result on standard
// output and raises Error, leaving every file as it was, when it fails.

// Prints what game a ROM is ("English Pokémon Red") and, when it looks like
// English Red or Blue, its starters: a line each, as the fields describe them
// ("First: B0 Charmander (No. 004)").
void showRom(const QString &fileName);

struct StarterChange
{
    std::array<QString, 3> values; // the first, second and third starter, as given
    QString rom;
    QString output;                // the ROM itself when empty
    bool force = false;            // change a ROM that does not look like English Red or Blue
    std::optional<quint32> seed;   // for the starters given as "random"; by chance when none
    QString patch;                 // when given, a patch of the change is saved there instead (see savePatch())
};

// Changes the starters of a ROM as the windows do, from loading to the safe
// save, and prints what it wrote for each starter. A starter given as
// "random" is drawn by chance among the 151 Pokémon: the ones drawn differ
// from each other and from the species the other starters are set to or
// keep, so that the three balls hold three different Pokémon. With a patch,
// the change is made on the ROM's bytes in memory, the patch file is saved
// instead of the ROM, and one more line names the patch and its size.
void changeStarters(const StarterChange &change);

#endif
