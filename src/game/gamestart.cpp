#include "game/gamestart.h"

#include "game/codeshape.h"
#include "game/rombyte.h"

namespace {

// Where the console starts a cartridge: a nop and a jump to the start (S).
constexpr std::int64_t entryPoint = 0x100;
constexpr CodeShape entry{"00 C3 @S"};
// The start keeps whether the console is a Game Boy Color, and jumps to the
// set-up (I).
constexpr CodeShape start{"FE 11 28 .. AF 18 .. 3E .. EA .. .. C3 @I"};
// The set-up switches bank K in (ld [rROMB], a), and at its end turns the
// screen on (ldh [rLCDC], a) and jumps to the title screen's code (T).
constexpr CodeShape bankSwitch{"3E #K E0 .. EA 00 20"};
constexpr CodeShape toTitleScreen{"E0 40 C3 @T"};
constexpr std::int64_t setUpReach = 512;

} // namespace

std::optional<std::int64_t> titleScreenCode(ByteView rom)
{
    const std::optional<ShapeMatch> jump = matchAt(rom, entryPoint, entry);
    const std::optional<std::int64_t> startOffset = jump ? offsetSeenFrom(rom, 0, jump->word('S')) : std::nullopt;
    const std::optional<ShapeMatch> started = startOffset ? matchAt(rom, *startOffset, start) : std::nullopt;
    const std::optional<std::int64_t> setUp = started ? offsetSeenFrom(rom, 0, started->word('I')) : std::nullopt;
    if (!setUp)
        return std::nullopt;
    const std::optional<ShapeMatch> end = onlyMatch(matchesIn(rom, *setUp, *setUp + setUpReach, toTitleScreen));
    // The bank in when the set-up ends is the last it switched in.
    const std::vector<ShapeMatch> switches = end ? matchesIn(rom, *setUp, end->offset, bankSwitch)
                                                 : std::vector<ShapeMatch>();
    if (switches.empty())
        return std::nullopt;
    return offsetSeenFrom(rom, switches.back().byte('K'), end->word('T'));
}
