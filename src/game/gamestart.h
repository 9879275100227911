#ifndef QUENVALE_GAME_GAMESTART_H
#define QUENVALE_GAME_GAMESTART_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>

// Where the game goes at power-on: the console starts it at 0x100, which
// jumps to its start; the start jumps to its set-up, and the set-up, which
// switches one bank in, ends by jumping to the title screen's code in that
// bank.
//
// The offset of the title screen's code; nothing where the code on the way
// has another shape.
std::optional<std::int64_t> titleScreenCode(ByteView rom);

#endif
