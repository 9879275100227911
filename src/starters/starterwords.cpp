#include "starters/starterwords.h"

#include "game/species.h"
#include "starters/fieldbyte.h"

namespace {

QString keptDescription(std::optional<quint8> kept)
{
    if (!kept)
        return QStringLiteral("This starter is left as it is");
    const std::optional<Species> species = speciesAt(*kept);
    if (!species)
        return QStringLiteral("This starter stays %1, no species").arg(indexText(*kept));
    return QStringLiteral("This starter stays %1 (%2)").arg(species->name, indexText(*kept));
}

} // namespace

QString starterDescription(QStringView fieldText, std::optional<quint8> kept)
{
    const std::optional<quint8> index = fieldByte(fieldText);
    if (!index)
        return keptDescription(kept);
    return QStringLiteral("%1: %2").arg(indexText(*index), speciesWords(*index));
}
