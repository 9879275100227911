#ifndef QUENVALE_STARTERS_STARTERDEX_H
#define QUENVALE_STARTERS_STARTERDEX_H

#include "starters/romprofile.h"

#include <QByteArray>
#include <QByteArrayView>

// What makes Oak's lab show the whole Pokédex page of the Pokémon in each
// ball: the three bytes of the predef entry, and the space of our routine.
struct StarterDex
{
    QByteArray predefEntry; // the bank, then the address low and high
    QByteArray space;       // starterDexSpaceSize bytes
};

// For the released starters, in any order: the entry of the game's own
// routine and an empty space. For any others: a routine in the space that
// marks the Pokédex numbers the ROM's table gives the three species as owned
// (a species with no number from 1 to 151 gets no mark), shows the page,
// clears the flag bytes it marked and returns; and the entry pointing at it.
StarterDex layOutStarterDex(QByteArrayView rom, const Starters &species);

// Whether the ROM holds the predef entry and the space as the games and this
// program leave them: the entry pointing at the game's routine or at ours, the
// space empty or holding a routine of ours and zeros after it. Another tool
// may have used either; they are left alone then.
bool starterDexInPlace(QByteArrayView rom);

#endif
