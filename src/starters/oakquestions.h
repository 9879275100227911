#ifndef QUENVALE_STARTERS_OAKQUESTIONS_H
#define QUENVALE_STARTERS_OAKQUESTIONS_H

#include "starters/romprofile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Oak's three questions, laid out to fill their block, and the address at
// which the game sees each one: the first, second and third ball's.
struct OakQuestions
{
    QByteArray block;
    std::array<quint16, 3> addresses;
};

// The questions for the species the three balls give, in the game's own
// words, with the name and first type the ROM's tables give each species.
// A question names the type too ("So! You want the" / "fire #MON," /
// "CHARMANDER?") while all three fit in the block; otherwise the longest of
// those forms gives way to the short one ("So! You want" / "CHARMANDER?")
// until they do. A species that is no Pokémon gets the short form, and a
// number past the name table the name "this #MON". The rest of the block is
// filled with the game's end-of-name byte.
OakQuestions layOutOakQuestions(QByteArrayView rom, const Starters &species);

// Whether the ROM holds the block and each of its far-text commands as the
// games and this program leave them: every command reaches, in the block's
// bank, a text inside the block that begins as a question does. Another tool
// may have moved those texts; they are left alone then.
bool oakQuestionsInPlace(QByteArrayView rom);

#endif
