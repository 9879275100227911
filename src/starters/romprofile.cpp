#include "starters/romprofile.h"

#include <algorithm>

namespace {

constexpr qint64 maxRomSize = 8 * 1024 * 1024;

constexpr qint64 tableEnd = std::max_element(starterPatchTable.begin(), starterPatchTable.end(),
                                             [](const PatchEntry &a, const PatchEntry &b) { return a.offset < b.offset; })
                                ->offset
    + 1;

bool holdsTheStarter(const PatchEntry &entry)
{
    return entry.use == StarterUse::Given || entry.use == StarterUse::Party;
}

std::optional<Starters> startersOf(QByteArrayView rom)
{
    if (rom.size() < tableEnd)
        return std::nullopt;
    std::array<std::optional<quint8>, 3> found;
    for (const PatchEntry &entry : starterPatchTable) {
        if (!holdsTheStarter(entry))
            continue;
        std::optional<quint8> &starter = found[static_cast<std::size_t>(entry.field)];
        const quint8 byte = quint8(rom[entry.offset]);
        if (starter && *starter != byte)
            return std::nullopt;
        starter = byte;
    }
    return Starters{*found[0], *found[1], *found[2]};
}

} // namespace

SizeLimit romSizeLimit()
{
    return {maxRomSize, QStringLiteral("The file is too large to be a Game Boy ROM (more than 8 MiB)")};
}

std::optional<quint8> RomProfile::keptStarter(ValueField field) const
{
    if (!starters)
        return std::nullopt;
    return (*starters)[static_cast<std::size_t>(field)];
}

RomProfile profileOf(QByteArrayView rom)
{
    RomProfile profile;
    profile.starters = startersOf(rom);
    if (profile.recognised())
        profile.version = titleVersion(rom);
    return profile;
}
