#include "cli/startervalue.h"

#include "game/species.h"
#include "game/speciessearch.h"
#include "platform/error.h"
#include "platform/hextext.h"

#include <QStringList>

#include <algorithm>

namespace {

// The most matches an error names, so that it stays a line a person reads.
constexpr qsizetype listedMatches = 10;

QString listed(const QList<PokemonMatch> &matches)
{
    QStringList names;
    for (const PokemonMatch &match : matches.first(std::min(matches.size(), listedMatches)))
        names << QStringLiteral("%1 (%2)").arg(match.pokemon.name, indexText(match.pokemon.index));
    if (matches.size() > listedMatches)
        names << QStringLiteral("and %1 more").arg(matches.size() - listedMatches);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString starterFieldText(const QString &value)
{
    if (isByteFieldText(value))
        return value;
    const QList<PokemonMatch> matches = findPokemon(value);
    const auto wholeMatches = std::count_if(matches.cbegin(), matches.cend(),
                                            [](const PokemonMatch &match) { return match.kind == MatchKind::Whole; });
    if (matches.isEmpty())
        throw Error(QStringLiteral("\"%1\" is neither a species number (up to two hex digits) nor a Pok\u00e9mon's name")
                        .arg(value));
    if (wholeMatches != 1 && matches.size() > 1)
        throw Error(QStringLiteral("\"%1\" matches more than one Pok\u00e9mon: %2").arg(value, listed(matches)));
    return indexText(matches.front().pokemon.index);
}

bool isRandomStarter(const QString &value)
{
    return value.compare(QLatin1StringView("random"), Qt::CaseInsensitive) == 0;
}
