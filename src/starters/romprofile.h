#ifndef QUENVALE_STARTERS_ROMPROFILE_H
#define QUENVALE_STARTERS_ROMPROFILE_H

#include "bytes/bytes.h"
#include "game/romheader.h"
#include "starters/startertable.h"

#include <array>
#include <optional>

// The most a ROM holds: no Game Boy cartridge holds more than 8 MiB.
inline constexpr std::int64_t maxRomSize = 8 * 1024 * 1024;

// The species number of each starter, for the first, second and third field.
using Starters = std::array<std::uint8_t, 3>;

// What the starter change knows of a ROM, read once before anything is
// written into it.
struct RomProfile
{
    // The starters of a ROM that looks like English Red or Blue, read at the
    // places of the table of starter places where the game keeps them (the Poké
    // Balls of Oak's lab and the rival's first parties): each starter holds
    // one species number at all of its places. Nothing when the ROM is too
    // short for the table or the places of a starter disagree, as they do in
    // other games and in other languages.
    std::optional<Starters> starters;
    // Red or Blue for such a ROM whose title names the game; otherwise
    // Unknown, and only the places common to both games are written.
    GameVersion version = GameVersion::Unknown;

    bool recognised() const { return starters.has_value(); }
    // The species a starter keeps when its field gives no byte.
    std::optional<std::uint8_t> keptStarter(ValueField field) const;
};

RomProfile profileOf(ByteView rom);

#endif
