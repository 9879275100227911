#ifndef QUENVALE_STARTERS_STARTERSTRUCTURE_H
#define QUENVALE_STARTERS_STARTERSTRUCTURE_H

#include "game/codeshape.h"

#include <array>
#include <cstdint>
#include <string_view>

// How the game uses its starters, as the game's source has it. The finder
// (starterfinder.h) follows these uses in any ROM built from that source,
// wherever the build put them and whatever code it put around them.
//
// The game keeps the starters in a few variables: the player's, the
// rival's, and the one the rival holds while he walks to his ball; the
// title screen keeps the Pokémon it shows in one more. A place is a
// comparison of one of them with a starter, a starter written into one of
// them, or an entry that holds a starter in a table read with one of them:
// the rival's parties, Route 22's tables of his teams and the title
// screen's list.

// Oak's lab, its map's number, and the numbers of the texts of its three
// Poké Balls, the first, second and third. Each text is a routine (08) that
// offers the player its ball's species and keeps the next ball's, the one
// the rival will take: the ball's species and its sprite go to one pair of
// variables, the next ball's to another.
inline constexpr std::uint8_t oaksLabMap = 0x28;
inline constexpr std::array<int, 3> pokeBallTextNumbers{2, 3, 4};
inline constexpr std::uint8_t textRoutine = 0x08;

// The rival takes his ball: the species he held (R) becomes his starter (V).
inline constexpr CodeShape rivalTakesHisBall{"FA @R EA @V"};
// The player says yes to Oak's question: in the menu the question goes on
// to, the species offered (O) becomes the player's starter (P)...
inline constexpr CodeShape playerTakesTheBall{"FA @O EA @P"};
inline constexpr std::int64_t yesNoMenuReach = 24;

// The code reads a variable into a (ld a, [V]) to compare it, and writes a
// species into one with ld a, S and then ld [V], a.
inline constexpr std::uint8_t readIntoA = 0xFA;
inline constexpr std::uint8_t loadIntoA = 0x3E;
inline constexpr std::uint8_t storeA = 0xEA;

// Before a battle with the rival, a map's code sets his class's opponent
// number (O) a few instructions before it reads his starter to choose his
// party.
inline constexpr CodeShape opponentSet{"3E #O EA @C"};
inline constexpr std::int64_t opponentReach = 32;

// Route 22 chooses his party from a table (T) of the three starters, each
// followed by its party's number, which a routine (G) reads with his
// starter in b.
inline constexpr CodeShape teamTableRead{"21 @T CD @G"};
inline constexpr CodeShape teamTableReader{"FA @V 47 2A B8"};
inline constexpr int teamTableEntries = 3;

// The maps of the rival's first battles, whose choices of his party by his
// starter must agree with the balls, in their scripts or in the routines
// of their texts (of which a map has at most maxMapTexts, and the code of
// the choice comes within textRoutineReach of the routine's start). The
// later battles' maps are not looked for by number: builds that add maps
// renumber them.
inline constexpr int maxMapTexts = 64;
inline constexpr std::int64_t textRoutineReach = 256;
struct RivalMap
{
    std::string_view where;
    std::uint8_t map;
};
inline constexpr std::array<RivalMap, 3> firstRivalMaps{{
    {"Oak's lab", oaksLabMap},
    {"Route 22", 0x21},
    {"Cerulean City", 0x03},
}};

// The places of each group are written in this stage: the lab's, the rest
// of the rival's choices, the title screen's, the rival's first parties
// (the lab's and Route 22's, which come first in his class's list of
// parties, then Cerulean City's).
inline constexpr int labStage = 1;
inline constexpr int choiceStage = 2;
inline constexpr int titleStage = 3;
inline constexpr int firstPartiesStage = 4;
inline constexpr int laterFirstPartiesStage = 5;
inline constexpr int partiesInFirstPartiesStage = 6;

// The title screen shows a Pokémon it picks at random from its list (L) of
// titleListLength into the species it shows (W).
inline constexpr CodeShape titleListPick{"E6 0F 4F 06 00 21 @L 09 7E 21 @W"};
inline constexpr int titleListLength = 16;

// Further on in the lab's bank, once a ball is chosen, the game shows the
// ball's Pokémon's Pokédex page, through predef D of the predef dispatcher
// (P), with the text's delay turned off (a flag at W) around it...
inline constexpr CodeShape pokeBallPokedexPage{"21 @W CB .. 3E #D CD @P 21 @W CB .."};
inline constexpr std::int64_t pokedexPageReach = 96;
// ... and then asks Oak's question of the ball by its sprite (at X): the
// first ball's (A) at Q, the second's (B) at R, otherwise the third's at S.
inline constexpr CodeShape oakQuestionChoice{"FA @X FE #A 28 >Q FE #B 28 >R 18 >S"};
// The predef's entry names the routine that shows the page: it marks the
// released starters (M, a bit for each of Nos. 1 to 8) in the flags of the
// Pokémon the player owns (at F), shows the page through a predef (D) of
// the dispatcher (P) and clears the marks. It lies in a bank whose last
// bytes are free.
inline constexpr CodeShape starterDexRoutine{"3E #M EA @F 3E #D CD @P AF EA @F C9"};
// A question: its text (T) for the menu that follows (M).
inline constexpr CodeShape oakQuestion{"21 @T 18 >M"};
// The text: a far text (17) at F in bank G, and the end.
inline constexpr CodeShape oakQuestionText{"17 @F #G 50"};

#endif
