#ifndef QUENVALE_TESTS_RELEASEDTABLES_H
#define QUENVALE_TESTS_RELEASEDTABLES_H

#include "game/tablefinder.h"

// The tables as the English Red and Blue ROMs keep them, where the fixture
// lays its own: what findGameTables() finds in both.
const GameTables &releasedGameTables();

#endif
