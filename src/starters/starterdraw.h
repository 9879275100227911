#ifndef QUENVALE_STARTERS_STARTERDRAW_H
#define QUENVALE_STARTERS_STARTERDRAW_H

#include "starters/romprofile.h"
#include "starters/stages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// Gives a whole number below its argument, by chance; called once a draw.
using Chance = std::function<std::uint32_t(std::uint32_t)>;

// Draws count different Pokémon of the 151, none of them among excluded
// (species numbers), each as likely as any other left: each draw takes the
// chance(n)-th of the n left, in Pokédex order. Gives their species numbers
// in the order drawn.
std::vector<std::uint8_t> drawPokemon(int count, const std::set<std::uint8_t> &excluded, const Chance &chance);

// Gives each field marked in drawn the text of a Pokémon drawn by chance,
// other than those that the other fields are set to or keep, so that the
// three balls hold three different Pokémon: of the 151 for Red and Blue, of
// the species a Gold, Silver or Crystal ROM takes for those.
void drawStarters(FieldTexts &texts, const std::array<bool, 3> &drawn, const RomProfile &profile, const Chance &chance);

#endif
