#ifndef QUENVALE_STARTERS_STARTERCARD_H
#define QUENVALE_STARTERS_STARTERCARD_H

#include "bytes/bytes.h"
#include "game/frontpicture.h"
#include "game/tablefinder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a front end's card shows of a Pokémon offered as a starter, read from
// the ROM, in UTF-8. On a ROM that is not recognised only the name and the
// picture's words are given, the name as the program's list has it; what
// cannot be read is left empty.
struct StarterCard
{
    std::optional<FrontPicture> picture;
    std::string pictureName; // "Picture of Pikachu"
    std::string pictureNote; // why there is no picture; empty when there is one
    std::string name;        // as the ROM spells it ("PIKACHU")
    std::string number;      // "No. 025"
    std::string types;       // "ELECTRIC", "GRASS / POISON"
    std::string stats;       // "HP 35  Attack 55  Defense 30\nSpeed 90  Special 50"
    std::string moves;       // "Moves at level 5:\n" and the moves, two a line
    std::string attack;      // the sentence for a Pokémon none of whose moves deals damage
    std::string evolutions;  // a line each, or "Does not evolve"
};

// The words both families' cards give a Pokémon's moves at a level:
// "Moves at level 5:" and the names on the next lines, two a line ("none"
// for no move); and the sentence for a Pokémon none of whose moves deals
// damage.
std::string cardMovesText(int level, const std::vector<std::string> &names);
std::string cardCannotAttackText(int level);

// The card of a species number; nothing for a number the games list no
// species under. recognised says whether the ROM is laid out as English Red
// or Blue; tables are the ROM's, as findGameTables() found them. What needs a
// table that was not found is left empty, and the picture's note says so.
std::optional<StarterCard> starterCard(ByteView rom, const GameTables &tables, bool recognised, std::uint8_t species);

#endif
