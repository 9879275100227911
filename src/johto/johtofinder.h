#ifndef QUENVALE_JOHTO_JOHTOFINDER_H
#define QUENVALE_JOHTO_JOHTOFINDER_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <optional>

// Finds where a Gold, Silver or Crystal ROM keeps its starters, through its
// own tables and code: the map tables to Elm's lab, whose three Poké Balls'
// scripts name their species; the questions their writetexts point at; the
// rival's classes, from the battles that choose his party by the balls'
// flags, through the trainers' table to his parties; the opening's code;
// and the tables of names, base data, types and evolutions through the code
// that reads them. Every byte is bound by its value: each ball's four
// places hold one species. Nothing for a ROM in which the lab's balls are
// not found.
std::optional<JohtoLayout> findJohtoStarters(ByteView rom);

#endif
