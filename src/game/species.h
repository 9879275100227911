#ifndef QUENVALE_GAME_SPECIES_H
#define QUENVALE_GAME_SPECIES_H

#include <cstdint>
#include <optional>
#include <string>

// A species as Red and Blue list it under an internal index byte.
struct Species
{
    int dexNumber; // national Pokédex number; 0 for a glitch entry
    std::string name; // UTF-8
};

// The entry the games list under an index, or nothing past their 190
// indexes (00 and BF to FF).
std::optional<Species> speciesAt(std::uint8_t index);

// An index byte as the fields show it: two upper-case hex digits ("B0").
std::string indexText(std::uint8_t index);

// A Pokédex number as the game shows it, in three digits ("004").
std::string dexNumberText(int dexNumber);

// What an index byte stands for, in words: "Charmander (No. 004)", or "no
// species", with the glitch entry's name when it has one ("no species
// (MissingNo.)").
std::string speciesWords(std::uint8_t index);

#endif
