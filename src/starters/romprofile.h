#ifndef QUENVALE_STARTERS_ROMPROFILE_H
#define QUENVALE_STARTERS_ROMPROFILE_H

#include "bytes/bytes.h"
#include "game/romheader.h"
#include "johto/johtolayout.h"
#include "starters/starterlayout.h"
#include "starters/startertable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The most a ROM holds: no Game Boy cartridge holds more than 8 MiB.
inline constexpr std::int64_t maxRomSize = 8 * 1024 * 1024;

// The species number of each starter, for the first, second and third field.
using Starters = std::array<std::uint8_t, 3>;

// What the starter change knows of a ROM, read once before anything is
// written into it.
struct RomProfile
{
    // The starters of a ROM that looks like English Red or Blue, read at the
    // places where the game keeps the starters themselves (the Poké Balls of
    // Oak's lab and the rival's first parties): each starter holds one
    // species number at all of its places. Nothing when the places of a
    // starter disagree, as they do in other games and in other languages, or
    // the ROM is too short for them.
    std::optional<Starters> starters;
    // Red or Blue for such a ROM whose title names the game; otherwise
    // Unknown.
    GameVersion version = GameVersion::Unknown;
    // Where the change writes: the places found where this ROM keeps them
    // (starterfinder.h); where none are found, or not all that must agree,
    // or the starters found there disagree, the places of the released
    // games (for a ROM whose title names neither, those common to both).
    StarterLayout layout;
    // What a recognised ROM does not hold, and is left as it is, in the
    // words of --show.
    std::vector<std::string> leftOut;
    // What a ROM built from the games' source lacks of what must agree with
    // its balls, and why it is not recognised.
    std::vector<std::string> missing;
    // Whether the layout was found where this ROM keeps its places.
    bool layoutFound = false;
    // For Gold, Silver and Crystal, where they keep what the later stages
    // write (johtoprofile.h); nothing for every other ROM.
    std::optional<JohtoLayout> johto;

    bool recognised() const { return starters.has_value(); }
    // Whether the change goes on from the starters' places to what follows
    // the balls: on a recognised ROM whose places were found, or whose title
    // names Red or Blue.
    bool changesBeyondPlaces() const { return recognised() && (layoutFound || version != GameVersion::Unknown); }
    // The species a starter keeps when its field gives no byte.
    std::optional<std::uint8_t> keptStarter(ValueField field) const;
    // The starters whose places the change writes: the ROM's, or for a ROM
    // not recognised the released games'. A place whose byte holds none of
    // them is not written, and one that holds one takes that one's field.
    Starters placesHold() const { return starters.value_or(releasedStarters); }
};

// Reads a ROM: first where this ROM keeps its places, then, where no balls
// are found or the starters found disagree, at the released games' places.
// A ROM whose balls are found but not all that must agree with them is not
// recognised.
RomProfile profileOf(ByteView rom);

#endif
