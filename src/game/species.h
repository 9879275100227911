#ifndef QUENVALE_GAME_SPECIES_H
#define QUENVALE_GAME_SPECIES_H

#include <QString>

#include <optional>

// A species as Red and Blue list it under an internal index byte.
struct Species
{
    int dexNumber; // national Pokédex number; 0 for a glitch entry
    QString name;
};

// The entry the games list under an index, or nothing past their 190
// indexes (00 and BF to FF).
std::optional<Species> speciesAt(quint8 index);

// An index byte as the fields show it: two upper-case hex digits ("B0").
QString indexText(quint8 index);

// What an index byte stands for, in words: "Charmander (No. 004)", or "no
// species", with the glitch entry's name when it has one ("no species
// (MissingNo.)").
QString speciesWords(quint8 index);

#endif
