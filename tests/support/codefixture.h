#ifndef QUENVALE_TESTS_CODEFIXTURE_H
#define QUENVALE_TESTS_CODEFIXTURE_H

#include "game/romheader.h"

#include <QByteArray>
#include <QList>

// The code and tables through which the games reach their starters, laid
// out in a ROM image at the places where the released games have them: the
// home bank's reading of the maps' headers and its predef dispatcher, the
// headers of Oak's lab and of the maps of the rival's battles, the lab's
// texts and scripts, the scripts that choose the rival's team, the routine
// that reads the trainers' parties with the rival's parties, the
// Champion's starter's move, and the title screen's list, first Pokémon
// and ball. Each instruction is the game's; the bytes where a starter goes
// are left for the fixture's starters, and the Pokémon of the rival's
// parties besides his starter are made up. The header's ROM size is set
// for the image's size when that is one a cartridge has.
void layOutGameCode(QByteArray &rom, GameVersion version);

// Where the pieces of code and tables that layOutGameCode() lays out start.
QList<qint64> gameCodeOffsets();

// A ROM built from the games' source with a stretch of it, from offset from
// up to end, put in another bank at the same addresses, as the build puts a
// section wherever it fits: every address that the bytes inside give of
// one another stays right. The place it leaves holds what romImage() holds
// there.
QByteArray withMoved(QByteArray rom, qint64 from, qint64 end, int bank);

// A map's bank, in the table of the maps' banks, set to bank.
QByteArray withMapBank(QByteArray rom, quint8 map, int bank);

// A stretch of the fixture that a build put in another bank, and the
// stretches the tests move: Oak's lab's header, scripts and texts; the
// routine that reads the trainers' parties, with the parties and the
// Champion's starter's move; Route 22's header and scripts; the title
// screen's first Pokémon, list and call of its ball; and that ball.
struct CodeMove
{
    qint64 from;
    qint64 end;
    int bank;
};
extern const CodeMove labMove, trainersMove, route22Move, titleMove, titleBallMove;

// The ROM with the stretches moved, as a build makes it: the maps' table
// of banks names the bank of a moved map, the title screen's call the bank
// of its ball, and the battle's start the bank of the routine that reads
// the trainers' parties.
QByteArray withMoves(QByteArray rom, const QList<CodeMove> &moves);

// The ROM with the ways the game reaches the title screen's code and the
// routine that reads the trainers' parties in another shape: the set-up's
// last jump, and the predef that sets up an opponent.
QByteArray withStartsElsewhere(QByteArray rom);

// Where a byte of the fixture lies after the moves.
qint64 movedOffset(qint64 offset, const QList<CodeMove> &moves);

// What a change to the three bytes makes of the ROM built with the moves
// from original: original changed (patched()), with the same moves, and its
// checksum for its own bytes.
QByteArray patchedWithMoves(const QByteArray &original, const QList<CodeMove> &moves, quint8 first, quint8 second,
                            quint8 third);

// The table of the maps' header pointers moved one byte earlier, with the
// home bank's code that reads it.
QByteArray withMapHeaderPointersMoved(QByteArray rom);

// The home bank's predef dispatcher at another address, and Oak's lab's
// call of it for the ball's Pokédex page and the tables' readers' calls of
// it, as a build with its home code elsewhere has them.
QByteArray withPredefDispatcherAt(QByteArray rom, quint16 address);

// The maps of Oak's lab and Route 22, and where the fixture lays out the
// Champion's starter's move.
inline constexpr quint8 oaksLabMapNumber = 0x28;
inline constexpr quint8 route22MapNumber = 0x21;
inline constexpr qint64 championMoveOffset = 0x39CEE;

#endif
