#ifndef QUENVALE_CLI_RANDOMDRAW_H
#define QUENVALE_CLI_RANDOMDRAW_H

#include <QList>
#include <QSet>

// Draws count different Pokémon of the 151, none of them among excluded
// (species numbers), each as likely as any other left; the same seed draws
// the same ones. Gives their species numbers in the order drawn.
QList<quint8> drawPokemon(int count, const QSet<quint8> &excluded, quint32 seed);

#endif
