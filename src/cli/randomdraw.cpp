/*
 * Draws without replacement: the species left are listed in pokedex() order, on which the outcome
 * of a seed depends, and each draw takes one out.
 */
#include "cli/randomdraw.h"

#include "game/speciessearch.h"

#include <QRandomGenerator>

QList<quint8> drawPokemon(int count, const QSet<quint8> &excluded, quint32 seed)
{
    QList<quint8> left;
    for (const Pokemon &pokemon : pokedex()) {
        if (!excluded.contains(pokemon.index))
            left.append(pokemon.index);
    }
    QRandomGenerator chance(seed);
    QList<quint8> drawn;
    // Stops early once none is left, so fewer than count may come back.
    for (int i = 0; i < count && !left.isEmpty(); ++i)
        drawn.append(left.takeAt(chance.bounded(quint32(left.size()))));
    return drawn;
}
