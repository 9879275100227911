/*
 * Turns a starter typed on the command line into the text of a byte field. Field text passes
 * through unchanged before any search; other text goes to findPokemon, whose matches are then
 * narrowed to one or reported as an error. "random" has no case in starterFieldText, so a caller
 * that wants it treated as such has to ask isRandomStarter first.
 */
#include "cli/startervalue.h"

#include "bytes/hextext.h"
#include "game/species.h"
#include "game/speciessearch.h"
#include "platform/coreedge.h"
#include "platform/error.h"

#include <QStringList>

#include <algorithm>

namespace {

// The most matches an error names, so that it stays a line a person reads.
constexpr std::size_t listedMatches = 10;

QString listed(const std::vector<PokemonMatch> &matches)
{
    QStringList names;
    for (std::size_t i = 0; i < std::min(matches.size(), listedMatches); ++i)
        names << QStringLiteral("%1 (%2)").arg(qtText(matches[i].pokemon.name), qtText(indexText(matches[i].pokemon.index)));
    // Twelve matches give ten names and then "and 2 more".
    if (matches.size() > listedMatches)
        names << QStringLiteral("and %1 more").arg(matches.size() - listedMatches);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::string starterFieldText(const QString &value)
{
    const std::string text = coreText(value);
    if (isByteFieldText(text))
        return text;
    const std::vector<PokemonMatch> matches = findPokemon(text);
    const auto wholeMatches = std::count_if(matches.cbegin(), matches.cend(),
                                            [](const PokemonMatch &match) { return match.kind == MatchKind::Whole; });
    if (matches.empty())
        raiseError(QStringLiteral("\"%1\" is neither a species number (up to two hex digits) nor a Pok\u00e9mon's name")
                       .arg(value));
    // One whole match wins over partial ones beside it; front() below then relies on findPokemon
    // listing it first.
    if (wholeMatches != 1 && matches.size() > 1)
        raiseError(QStringLiteral("\"%1\" matches more than one Pok\u00e9mon: %2").arg(value, listed(matches)));
    return indexText(matches.front().pokemon.index);
}

bool isRandomStarter(const QString &value)
{
    return value.compare(QLatin1StringView("random"), Qt::CaseInsensitive) == 0;
}
