#ifndef QUENVALE_PATCH_SPECIESFACTS_H
#define QUENVALE_PATCH_SPECIESFACTS_H

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// What a ROM laid out as English Red or Blue says of a species number, read
// from the game's own tables. Places outside the ROM read as no answer.

// The species' name as the game spells it, in its own characters; nothing
// for a number past the name table.
std::optional<QByteArray> gameSpeciesName(QByteArrayView rom, quint8 species);

// The species' Pokédex number, 0 for a number that is no Pokémon.
int pokedexNumber(QByteArrayView rom, quint8 species);

// The first type of the Pokémon with a Pokédex number from 1 to 151.
std::optional<quint8> firstType(QByteArrayView rom, int pokedexNumber);

// The species the given one evolves into first, or the species itself when
// it does not evolve (or is past the evolution table).
quint8 evolved(QByteArrayView rom, quint8 species, int times = 1);

#endif
