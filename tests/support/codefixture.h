#ifndef QUENVALE_TESTS_CODEFIXTURE_H
#define QUENVALE_TESTS_CODEFIXTURE_H

#include "game/romheader.h"

#include <QByteArray>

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

// A ROM built from the games' source with a stretch of it, from offset from
// up to end, put in another bank at the same addresses, as the build puts a
// section wherever it fits: every address that the bytes inside give of
// one another stays right. The place it leaves holds what romImage() holds
// there.
QByteArray withMoved(QByteArray rom, qint64 from, qint64 end, int bank);

// A map's bank, in the table of the maps' banks, set to bank.
QByteArray withMapBank(QByteArray rom, quint8 map, int bank);

// The table of the maps' header pointers moved one byte earlier, with the
// home bank's code that reads it.
QByteArray withMapHeaderPointersMoved(QByteArray rom);

// The home bank's predef dispatcher at another address, and Oak's lab's
// call of it for the ball's Pokédex page, as a build with its home code
// elsewhere has them.
QByteArray withPredefDispatcherAt(QByteArray rom, quint16 address);

// Where the fixture lays out what the tests move: Oak's lab's header,
// scripts and texts; the routine that reads the trainers' parties, with the
// parties and the Champion's starter's move; the title screen's first
// Pokémon, list and the call of its ball; the title screen's ball; Route
// 22's header and scripts; the Champion's starter's move; and the far call
// of the title screen's ball, whose first byte after the opcode is its
// bank.
inline constexpr quint8 oaksLabMapNumber = 0x28;
inline constexpr quint8 route22MapNumber = 0x21;
inline constexpr qint64 oaksLabStart = 0x1CB02, oaksLabEnd = 0x1D1B3;
inline constexpr qint64 trainersStart = 0x39C53, trainersEnd = 0x3A4BB;
inline constexpr qint64 titleStart = 0x4398, titleEnd = 0x458B;
inline constexpr qint64 titleBallStart = 0x372AC, titleBallEnd = 0x372BA;
inline constexpr qint64 route22Start = 0x50000, route22End = 0x510E0;
inline constexpr qint64 championMoveOffset = 0x39CEE;
inline constexpr qint64 titleBallCallBank = 0x444D;

#endif
