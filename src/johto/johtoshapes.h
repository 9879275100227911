#ifndef QUENVALE_JOHTO_JOHTOSHAPES_H
#define QUENVALE_JOHTO_JOHTOSHAPES_H

#include "game/codeshape.h"

#include <array>

// The shapes of Gold, Silver and Crystal's code and scripts through which
// the starters' places are found (codeshape.h gives the tokens). Crystal's
// script commands are numbered one higher than Gold and Silver's from
// turnobject on, so each family has its own script shapes.

// In the home bank, the map of a group and number: the group's table of
// map headers (P), 9 bytes a map.
inline constexpr CodeShape mapGroupPointer{"C5 05 48 06 00 21 @P 09 09 2A 66 6F C1 0D 06 00 3E 09 CD"};
// In the home bank, a field of a map's header, read with the bank of the
// group table (K) switched in.
inline constexpr CodeShape mapGroupBank{"F5 3E #K D7 CD .. .. 19 4E 23 46 F1 D7 C9"};

// In the home bank, the base data of a species (B in bank K), 32 bytes
// each, the egg left out.
inline constexpr CodeShape baseDataTable{"3E #K D7 FA .. .. FE FD 28 .. 3D 01 20 00 21 @B CD"};
// In the bank of the type names (T), the name of a type by its number.
inline constexpr CodeShape typeNameTable{"FA .. .. 21 @T 5F 16 00 19 19 2A 66 6F 11"};
// In the bank of the evolutions and moves (E), FillMoves: the moves of a
// species at a level.
inline constexpr CodeShape fillMovesTable{"E5 D5 C5 21 @E 06 00 FA .. .. 3D 87 CB 10 4F 09 2A 66 6F 2A A7 20 FC"};
// In the bank of the trainers' parties, their reading: the group of a
// trainer class (G), then the party by its number, past its name.
inline constexpr CodeShape trainerGroupTable{
    "3D 4F 06 00 21 @G 09 09 2A 66 6F FA .. .. 47 05 28 07 2A FE FF 20 FB 18 F6 2A FE 50 20 FB"};

// The start of a Poké Ball's script in Elm's lab: whether a Pokémon was
// taken already (checkevent, iftrue).
inline constexpr CodeShape ballScriptStart{"31 .. .. 09 .. .."};
// Right after it.
inline constexpr int ballScriptBodyAt = 6;

// Where a ball's script says no: the text it shows first (writetext N),
// the text that follows Elm's questions.
inline constexpr CodeShape declinedScript{"4C @N"};

// What differs between the two families' scripts and code.
struct FamilyShapes
{
    // The rest of a ball's script: turnobject, reanchormap, pokepic A, cry A
    // (a word), waitbutton, closepokepic, opentext, writetext T (Elm's
    // question), yesorno, iffalse D, disappear, setevent F (the ball's own
    // flag), writetext, promptbutton, waitsfx, getmonname A, writetext,
    // playsound, waitsfx, promptbutton, givepoke A at level 5 with its item.
    CodeShape ballScript;
    // A battle with the rival: which ball the player took (checkevent X,
    // iftrue; checkevent Y, iftrue), then winlosstext, setlasttalked and
    // loadtrainer C, the rival's class.
    CodeShape rivalBattle;
    // In the home bank, the name of a species (N in bank K), 10 bytes each.
    CodeShape speciesName;
    // Whether the opening shows the three starters.
    bool opening;
};

inline constexpr std::array<FamilyShapes, 2> familyShapes{{
    // Gold and Silver.
    {CodeShape{"75 .. .. 48 00 55 #A 83 #A 00 53 56 47 4C @T 4E 08 @D 6D .. 33 @F 4C .. .. 54 85 40 #A 00 4C .. .. "
               "84 .. .. 85 54 2D #A 05"},
     CodeShape{"31 @X 09 .. .. 31 @Y 09 .. .. 63 .. .. .. .. 67 .. 5D #C"},
     CodeShape{"3E #K D7 FA .. .. 3D 21 @N 5F 16 00 19 19 19 19 19 19 19 19 19 19"}, true},
    // Crystal.
    {CodeShape{"76 .. .. 48 00 56 #A 84 #A 00 54 57 47 4C @T 4E 08 @D 6E .. 33 @F 4C .. .. 55 86 40 #A 00 4C .. .. "
               "85 .. .. 86 55 2D #A 05"},
     CodeShape{"31 @X 09 .. .. 31 @Y 09 .. .. 64 .. .. .. .. 68 .. 5E #C"},
     CodeShape{"3E #K D7 FA .. .. 3D 16 00 5F 26 00 6F 29 29 19 29 11 @N 19"}, false},
}};

// Gold and Silver's opening: the three starters' front pictures loaded for
// the scene (ld c, the species; ld de, the tiles; farcall), in the order
// third, first, second ball; and each one's palette loaded (ld c; farcall;
// ret), in the same order.
inline constexpr CodeShape openingPictures{"0E S3 11 .. .. 3E #B 21 @F CF 0E S1 11 .. .. 3E #B 21 @F CF "
                                           "0E S2 11 .. .. 3E #B 21 @F CF"};
inline constexpr CodeShape openingPalettes{"0E S3 3E #B 21 @P CF C9 0E S1 3E #B 21 @P CF C9 0E S2 3E #B 21 @P CF C9"};

// In the bank of the pictures' code, the pointer to a species' front
// picture: the species' entry of the table of pictures (T in bank P), or
// Unown's of the table of its forms (at the same address in bank U), six
// bytes an entry (the front picture's bank byte and address, then the
// back's); the bank byte made a bank by FixPicBank (F). Crystal's, then Gold
// and Silver's, which load the egg's picture apart.
inline constexpr std::array<CodeShape, 2> frontPicturePointer{
    CodeShape{"FA .. .. FE C9 28 .. FA .. .. 16 #P 18 .. FA .. .. 16 #U 21 @T 3D 01 06 00 CD .. .. 7A CD .. .. CD @F"},
    CodeShape{"21 @T FA .. .. 16 #P FE C9 28 .. FE FD 20 .. 21 .. .. 3E .. 18 .. FA .. .. 16 #U 3D 01 06 00 CD .. .. "
              "7A CD .. .. CD @F"},
};
// FixPicBank: Crystal's takes the bank from a table (B) at the bank byte
// less the first (S); Gold and Silver's looks the byte up in a table of
// pairs (B), the byte and its bank, ended by FF, and keeps a byte it does
// not list.
inline constexpr CodeShape pictureBankByIndex{"E5 C5 D6 #S 4F 06 00 21 @B 09 7E C1 E1 C9"};
inline constexpr CodeShape pictureBankByPairs{"E5 C5 47 21 @B 2A FE FF 28 .. 23 B8 20 .. 2B 46 78 C1 E1 C9"};

// In the bank of the colours' code, the palettes of a species (P), eight
// bytes each from species 0, the normal ones first; and right after it the
// choice of the normal or the shiny one, four bytes on.
inline constexpr CodeShape monPaletteTable{"6F 26 00 29 29 29 01 @P 09 C9 C5 CD .. .. C1 E5 CD .. .. E1 D0 23 23 23 23 C9"};

// In the home bank, GetName: the table of the lists of names (N), three
// bytes a list (its bank, its address), numbered from 1 (the species').
inline constexpr CodeShape namesPointers{"FA .. .. 3D 5F 16 00 21 @N 19 19 19 2A D7 2A 66 6F"};
// The power of a move (M, the moves' table two bytes on, in bank K), seven
// bytes a move, read for the summary of a move.
inline constexpr CodeShape movePower{"FA .. .. 3D 21 @M 01 07 00 CD .. .. 3E #K CD .. .."};

#endif
