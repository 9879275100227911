#ifndef QUENVALE_GAME_SPECIESSEARCH_H
#define QUENVALE_GAME_SPECIESSEARCH_H

#include <QList>
#include <QString>
#include <QStringView>

// One of the 151 Pokémon, with the index byte a value field takes for it.
struct Pokemon
{
    quint8 index;
    int dexNumber;
    QString name;
};

// The 151 Pokémon in Pokédex order; glitch entries are not among them.
const QList<Pokemon> &pokedex();

// How well a Pokémon matches what was searched for: its whole name or
// number, the start of its name, or some other part.
enum class MatchKind { Whole, Start, Part };

struct PokemonMatch
{
    Pokemon pokemon;
    MatchKind kind;
};

// The Pokémon that match query, best first and in Pokédex order within each
// kind. Letter case, punctuation, spaces and the gender signs are ignored, so
// "mr mime" finds Mr. Mime and "nidoran" both Nidoran. A query of digits
// matches Pokédex numbers: "25" finds No. 025 first, then the numbers that
// hold 25. An empty query matches all 151, in order.
QList<PokemonMatch> findPokemon(QStringView query);

#endif
