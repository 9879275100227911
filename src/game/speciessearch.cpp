#include "game/speciessearch.h"

#include "game/species.h"

#include <algorithm>
#include <optional>

namespace {

// The letters, digits and gender signs of text, in lower case: what
// searching compares. A sign tells the two Nidoran apart.
QString searchKey(QStringView text)
{
    QString key;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u'\u2640' || c == u'\u2642')
            key.append(c.toLower());
    }
    return key;
}

bool allDigits(const QString &key)
{
    return std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.isDigit(); });
}

std::optional<MatchKind> numberMatch(const QString &digits, int dexNumber)
{
    if (digits.toInt() == dexNumber)
        return MatchKind::Whole;
    if (QStringLiteral("%1").arg(dexNumber, 3, 10, QLatin1Char('0')).contains(digits))
        return MatchKind::Part;
    return std::nullopt;
}

std::optional<MatchKind> nameMatch(const QString &key, const QString &name)
{
    const QString nameKey = searchKey(name);
    if (nameKey == key)
        return MatchKind::Whole;
    if (nameKey.startsWith(key))
        return MatchKind::Start;
    if (nameKey.contains(key))
        return MatchKind::Part;
    return std::nullopt;
}

} // namespace

const QList<Pokemon> &pokedex()
{
    static const QList<Pokemon> list = [] {
        QList<Pokemon> pokemon;
        for (int index = 0; index <= 0xFF; ++index) {
            const std::optional<Species> species = speciesAt(quint8(index));
            if (species && species->dexNumber > 0)
                pokemon.append({quint8(index), species->dexNumber, species->name});
        }
        std::sort(pokemon.begin(), pokemon.end(),
                  [](const Pokemon &a, const Pokemon &b) { return a.dexNumber < b.dexNumber; });
        return pokemon;
    }();
    return list;
}

QList<PokemonMatch> findPokemon(QStringView query)
{
    const QString key = searchKey(query);
    const bool byNumber = !key.isEmpty() && allDigits(key);
    QList<PokemonMatch> matches;
    for (const Pokemon &pokemon : pokedex()) {
        const std::optional<MatchKind> kind = key.isEmpty() ? MatchKind::Whole
            : byNumber                                      ? numberMatch(key, pokemon.dexNumber)
                                                            : nameMatch(key, pokemon.name);
        if (kind)
            matches.append({pokemon, *kind});
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const PokemonMatch &a, const PokemonMatch &b) { return a.kind < b.kind; });
    return matches;
}
