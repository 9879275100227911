#ifndef QUENVALE_STARTERS_ROMWORDS_H
#define QUENVALE_STARTERS_ROMWORDS_H

#include "starters/romprofile.h"
#include "starters/startertable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The words in which every front end tells what a ROM is and what its
// starters are (UTF-8).

// What game a ROM is: "English Pokémon Red", "English Pokémon Blue", "not
// English Red or Blue", or that the title names neither.
std::string gameText(const RomProfile &profile);

// A field as the command line names it: "First", "Second", "Third".
std::string_view fieldName(ValueField field);

// A starter as the fields describe it: "B0 Charmander (No. 004)".
std::string starterText(std::uint8_t species);

// What --show says of a ROM, a line each: the game, then "First: B0
// Charmander (No. 004)" and the others, or "Starters: unknown" and for
// each of what must agree with the balls that it lacks, "Not found in it: "
// and what it is; then for each place the ROM does not hold, "Not in this
// ROM, left as it is: " and what it is.
std::vector<std::string> shownLines(const RomProfile &profile);

// The warning for a ROM that does not look like English Red or Blue, naming
// the file as the front end shows its name, and what of what must agree
// with its balls it lacks, if its balls were found.
std::string unexpectedRomWarning(std::string_view fileName, const std::vector<std::string> &missing = {});

// Why a file is not opened as a ROM.
inline constexpr std::string_view romTooLargeText = "The file is too large to be a Game Boy ROM (more than 8 MiB)";
inline constexpr std::string_view emptyFileText = "The file is empty";

#endif
