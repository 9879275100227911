#ifndef QUENVALE_JOHTO_JOHTOCARDTABLES_H
#define QUENVALE_JOHTO_JOHTOCARDTABLES_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <optional>

// The tables a Gold, Silver or Crystal card reads besides the names and the
// base data, found through the game's code that reads them (johtoshapes.h);
// nothing where that code is not found once, or a table it names lies
// outside the ROM.

// The pictures' tables, through the code that loads a front picture and
// FixPicBank in its bank, and the palettes through the code of the colours.
std::optional<JohtoPictureTables> findJohtoPictureTables(ByteView rom);

// The lists of the moves' and the items' names through GetName, and the
// moves' table through the code that reads a move's power.
std::optional<JohtoWordTables> findJohtoWordTables(ByteView rom);

#endif
