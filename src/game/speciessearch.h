#ifndef QUENVALE_GAME_SPECIESSEARCH_H
#define QUENVALE_GAME_SPECIESSEARCH_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One of the 151 Pokémon, with the index byte a value field takes for it.
struct Pokemon
{
    std::uint8_t index;
    int dexNumber;
    std::string name; // UTF-8
};

// The 151 Pokémon in Pokédex order; glitch entries are not among them.
const std::vector<Pokemon> &pokedex();

// How well a Pokémon matches what was searched for: its whole name or
// number, the start of its name, or some other part.
enum class MatchKind { Whole, Start, Part };

struct PokemonMatch
{
    Pokemon pokemon;
    MatchKind kind;
};

// The Pokémon that match query (UTF-8), best first and in Pokédex order
// within each kind. Letter case, punctuation, spaces and the gender signs
// are ignored, so "mr mime" finds Mr. Mime and "nidoran" both Nidoran. A
// query of digits matches Pokédex numbers: "25" finds No. 025 first, then the
// numbers that hold 25. An empty query matches all 151, in order.
std::vector<PokemonMatch> findPokemon(std::string_view query);

#endif
