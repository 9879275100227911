#include "starters/johtoprofile.h"

#include "johto/johtofinder.h"

namespace {

// The balls are written in the first stage, as Red and Blue's are.
constexpr int johtoBallsStage = 1;

} // namespace

std::optional<RomProfile> johtoProfileOf(ByteView rom)
{
    std::optional<JohtoLayout> layout = findJohtoStarters(rom);
    if (!layout)
        return std::nullopt;
    RomProfile profile;
    profile.starters = Starters{layout->starters[0], layout->starters[1], layout->starters[2]};
    for (const ValueField field : valueFields) {
        for (const std::int64_t offset : layout->balls[static_cast<std::size_t>(field)].species)
            profile.layout.places.push_back({johtoBallsStage, offset, field, StarterUse::Given});
    }
    profile.leftOut = layout->leftOut;
    profile.johto = std::move(layout);
    return profile;
}
