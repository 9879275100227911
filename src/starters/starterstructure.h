#ifndef QUENVALE_STARTERS_STARTERSTRUCTURE_H
#define QUENVALE_STARTERS_STARTERSTRUCTURE_H

#include "game/codeshape.h"

#include <array>
#include <cstdint>
#include <string_view>

// How the game reaches each place that names a starter: the maps, the
// trainers and the code around each place, as the game's source has them.
// The finder (starterfinder.h) follows them in any ROM built from that
// source, wherever the build put them. The shapes write the starters as S1,
// S2 and S3, the first, second and third ball's.

// Oak's lab, its map's number, and the numbers of the texts of its three
// Poké Balls, the first, second and third.
inline constexpr std::uint8_t oaksLabMap = 0x28;
inline constexpr std::array<int, 3> pokeBallTextNumbers{2, 3, 4};

// The text of each Poké Ball is a routine (08): it keeps the species the
// rival will take (at R) and his ball's sprite (A, at B), puts the species
// the player is offered in a and the ball's sprite (C) in b, and goes on to
// the routine the three share (J), which follows the third.
inline constexpr std::array<CodeShape, 3> pokeBallTexts{{
    {"08 3E S2 EA @R 3E #A EA @B 3E S1 06 #C 18 >J"},
    {"08 3E S3 EA @R 3E #A EA @B 3E S2 06 #C 18 >J"},
    {"08 3E S1 EA @R 3E #A EA @B 3E S3 06 #C"},
}};
// That routine keeps the species in a, and the ball's sprite (at X).
inline constexpr CodeShape pokeBallShared{"EA .. .. EA .. .. 78 EA @X"};
// Further on in the same bank, it shows the ball's Pokémon's Pokédex page,
// through predef D of the predef dispatcher (P), with the text's delay
// turned off (a flag at W) around it...
inline constexpr CodeShape pokeBallPokedexPage{"21 @W CB .. 3E #D CD @P 21 @W CB .."};
// ... and then asks Oak's question of the ball by its sprite (at X): the
// first ball's (A) at Q, the second's (B) at R, otherwise the third's at S.
inline constexpr CodeShape oakQuestionChoice{"FA @X FE #A 28 >Q FE #B 28 >R 18 >S"};
// The predef's entry names the routine that shows the page: it marks the
// released starters (M, a bit for each of Nos. 1 to 8) in the flags of the
// Pokémon the player owns (at F), shows the page through a predef (D) of
// the dispatcher (P) and clears the marks. It lies in a bank whose last
// bytes are free.
inline constexpr CodeShape starterDexRoutine{"3E #M EA @F 3E #D CD @P AF EA @F C9"};
// A question: its text (T) for the menu that follows.
inline constexpr CodeShape oakQuestion{"21 @T 18 .."};
// The text: a far text (17) at F in bank G, and the end.
inline constexpr CodeShape oakQuestionText{"17 @F #G 50"};

// The lab's script runs the script of its current step from its table of
// scripts (T). One step, once the player took a ball, asks which ball by
// the species the player took (at P).
inline constexpr CodeShape labScriptTable{"21 @T FA .. .. C3"};
inline constexpr CodeShape chosenBall{"FA @P FE S1 28 .. FE S2 28 .. 18 .."};

// The battles with the rival, in the order their places are written. Before
// each, the map's script puts his class's opponent number (O, at C), and
// the number of his party by the starter he took (at R): its trainer number
// (at T) is first (N) when he took the second starter, the next (M) for the
// third and the one after that (L) for the first. Most compare his
// starter; Route 22 reads a table of the three (L) with a routine (G).
enum class TeamChoice { Compared, ByTable };
inline constexpr CodeShape rivalTeamCompared{
    "3E #O EA @C FA @R FE S2 20 .. 3E #N 18 .. FE S3 20 .. 3E #M 18 .. 3E #L EA @T"};
inline constexpr CodeShape rivalTeamByTable{"3E #O EA @C 21 @L CD @G"};
inline constexpr CodeShape rivalTeamTable{"S2 #N S3 #M S1 #L"};
inline constexpr CodeShape rivalTeamTableReader{"FA @R 47 2A B8 28 .. 23 18 .. 7E EA @T C9"};

struct RivalBattle
{
    std::string_view where;
    std::uint8_t map;
    std::uint8_t opponent;
    std::uint8_t trainerNumber; // when he took the second starter
    TeamChoice choice;
    int teamStage;              // where the choice of team is written
    int evolutions;             // of his starter in his party there
    int partyStage;             // where his party's starter is written, if not evolved
};

inline constexpr std::uint8_t rival1 = 0xE1, rival2 = 0xF2, rival3 = 0xF3;
inline constexpr std::array<RivalBattle, 8> rivalBattles{{
    {"Oak's lab", oaksLabMap, rival1, 1, TeamChoice::Compared, 1, 0, 4},
    {"Cerulean City", 0x03, rival1, 7, TeamChoice::Compared, 2, 0, 5},
    {"Route 22, the first battle", 0x21, rival1, 4, TeamChoice::ByTable, 2, 0, 4},
    {"Route 22, the second battle", 0x21, rival2, 10, TeamChoice::ByTable, 2, 2, 0},
    {"the S.S. Anne", 0x60, rival2, 1, TeamChoice::Compared, 2, 1, 0},
    {"Pok\u00e9mon Tower", 0x8F, rival2, 4, TeamChoice::Compared, 2, 1, 0},
    {"Silph Co.", 0xD4, rival2, 7, TeamChoice::Compared, 2, 2, 0},
    {"the Champion's room", 0x78, rival3, 1, TeamChoice::Compared, 2, 2, 0},
}};

// Where the trainers' parties are read (trainerparties.h), the Champion's
// starter gets a move of its own by which starter it is (at R): one for the
// third, one for the first, one otherwise.
inline constexpr int championMoveStage = 2;
inline constexpr CodeShape championStarterMove{"FA @R FE S3 06 .. 28 .. FE S1 06 .. 28 .. 06 .. 78 EA"};

// The title screen, written in this stage. It shows a Pokémon it picks at
// random from its list (L) of 16 into the species it shows (at W), with a
// routine that loads its picture (S)...
inline constexpr int titleStage = 3;
inline constexpr CodeShape titleListPick{"E6 0F 4F 06 00 21 @L 09 7E 21 @W BE 28 .. 77 CD @S"};
// ... in the same bank, shows one of the starters first, the list begins
// with the three, in each game's order...
inline constexpr CodeShape redTitleFirst{"3E S1 EA @W CD @S"};
inline constexpr CodeShape blueTitleFirst{"3E S2 EA @W CD @S"};
inline constexpr CodeShape redTitleList{"S1 S2 S3"};
inline constexpr CodeShape blueTitleList{"S2 S1 S3"};
// ... and calls in another bank (B, at A) a routine that animates the
// player's ball when the Pokémon shown is a starter.
inline constexpr CodeShape farCall{"06 #B 21 @A CD"};
inline constexpr CodeShape titleBall{"FA @W FE S1 28 .. FE S2 28 .. FE S3 C0"};

#endif
