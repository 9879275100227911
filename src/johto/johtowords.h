#ifndef QUENVALE_JOHTO_JOHTOWORDS_H
#define QUENVALE_JOHTO_JOHTOWORDS_H

#include "bytes/bytes.h"
#include "johto/johtolayout.h"

#include <cstdint>
#include <optional>

// The names of moves and items and the power of moves as a Gold, Silver or
// Crystal ROM has them, read as GetName reads its lists: the nth name after
// n − 1 others, each ended by 50, all within the list's bank. Nothing for
// number 0, for a name longer than the game's 12 characters or empty, or
// for what lies outside the bank or the ROM.
std::optional<Bytes> johtoMoveName(ByteView rom, const JohtoWordTables &words, std::uint8_t move);
std::optional<Bytes> johtoItemName(ByteView rom, const JohtoWordTables &words, std::uint8_t item);
std::optional<std::uint8_t> johtoMovePower(ByteView rom, const JohtoWordTables &words, std::uint8_t move);

#endif
