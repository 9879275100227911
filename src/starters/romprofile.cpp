/*
 * Builds a ROM's profile from the first source that fits: the places found in the ROM itself, then
 * the Johto reader, then the released games' table. Places count only when their bytes agree on
 * one species for each of the three starters. The title names a version but never makes a ROM
 * recognised.
 */
#include "starters/romprofile.h"

#include "starters/johtoprofile.h"
#include "starters/starterfinder.h"

#include <algorithm>

namespace {

// The released games' table is read only in a ROM long enough for all of it.
constexpr std::int64_t releasedTableEnd
    = std::max_element(starterPatchTable.begin(), starterPatchTable.end(),
                       [](const PatchEntry &a, const PatchEntry &b) { return a.offset < b.offset; })
          ->offset
    + 1;

bool holdsTheStarter(const StarterPlace &place)
{
    return place.use == StarterUse::Given || place.use == StarterUse::Party;
}

// The starters of the places that hold them, when each starter holds one
// species at all of its places.
std::optional<Starters> startersAt(ByteView rom, const std::vector<StarterPlace> &places)
{
    std::array<std::optional<std::uint8_t>, 3> found;
    for (const StarterPlace &place : places) {
        if (!holdsTheStarter(place) || place.offset >= sizeOf(rom))
            continue;
        std::optional<std::uint8_t> &starter = found[static_cast<std::size_t>(place.field)];
        const std::uint8_t byte = rom[std::size_t(place.offset)];
        // One differing byte rejects the whole set: B0 at one place of a field and B1 at another
        // gives no starters, even if the other two fields agree.
        if (starter && *starter != byte)
            return std::nullopt;
        starter = byte;
    }
    if (!found[0] || !found[1] || !found[2])
        return std::nullopt;
    return Starters{*found[0], *found[1], *found[2]};
}

} // namespace

std::optional<std::uint8_t> RomProfile::keptStarter(ValueField field) const
{
    if (!starters)
        return std::nullopt;
    return (*starters)[static_cast<std::size_t>(field)];
}

RomProfile profileOf(ByteView rom)
{
    const GameVersion title = titleVersion(rom);
    std::optional<FoundStarters> found = findStarters(rom);
    if (found && found->missing.empty()) {
        if (const std::optional<Starters> starters = startersAt(rom, found->layout.places))
            return RomProfile{starters, title, std::move(found->layout), std::move(found->leftOut), {}, true};
    }
    if (std::optional<RomProfile> johto = johtoProfileOf(rom))
        return std::move(*johto);
    RomProfile profile;
    // Reached only after the Johto reader has declined. starters stays empty here, so the profile
    // is not recognised and its version stays Unknown whatever the title says.
    if (found && !found->missing.empty()) {
        profile.missing = std::move(found->missing);
        profile.layout = releasedLayout(GameVersion::Unknown);
        return profile;
    }
    // startersAt skips places past the end, so without this check a shortened ROM could be
    // recognised by the places it still has.
    if (sizeOf(rom) >= releasedTableEnd)
        profile.starters = startersAt(rom, releasedLayout(GameVersion::Unknown).places);
    if (profile.recognised())
        profile.version = title;
    profile.layout = releasedLayout(profile.version);
    return profile;
}
