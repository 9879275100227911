#include "starters/romprofile.h"

#include <algorithm>

namespace {

constexpr std::int64_t tableEnd = std::max_element(starterPatchTable.begin(), starterPatchTable.end(),
                                             [](const PatchEntry &a, const PatchEntry &b) { return a.offset < b.offset; })
                                ->offset
    + 1;

bool holdsTheStarter(const PatchEntry &entry)
{
    return entry.use == StarterUse::Given || entry.use == StarterUse::Party;
}

std::optional<Starters> startersOf(ByteView rom)
{
    if (sizeOf(rom) < tableEnd)
        return std::nullopt;
    std::array<std::optional<std::uint8_t>, 3> found;
    for (const PatchEntry &entry : starterPatchTable) {
        if (!holdsTheStarter(entry))
            continue;
        std::optional<std::uint8_t> &starter = found[static_cast<std::size_t>(entry.field)];
        const std::uint8_t byte = rom[std::size_t(entry.offset)];
        if (starter && *starter != byte)
            return std::nullopt;
        starter = byte;
    }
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
    RomProfile profile;
    profile.starters = startersOf(rom);
    if (profile.recognised())
        profile.version = titleVersion(rom);
    return profile;
}
