#ifndef QUENVALE_GAME_PREDEFS_H
#define QUENVALE_GAME_PREDEFS_H

#include "bytes/bytes.h"

#include <cstdint>
#include <optional>

// The game calls many of its routines by number through the home bank's
// predef dispatcher: "ld a, number" and "call dispatcher". The dispatcher
// switches to the bank of its table of predefs, three bytes for each number
// (the routine's bank, then its address, little-endian), and calls the
// routine the entry names.
//
// The offset of a predef's entry in that table, for the dispatcher at the
// given home address; nothing when the code there does not read such a
// table or the entry lies outside the ROM.
std::optional<std::int64_t> predefEntry(ByteView rom, std::uint16_t dispatcher, std::uint8_t number);

// A predef entry's length.
inline constexpr int predefEntryLength = 3;

// The routine a predef's entry at offset entry names: its bank and its
// address; nothing when the entry lies outside the ROM.
struct PredefRoutine
{
    std::uint8_t bank;
    std::uint16_t address;
};
std::optional<PredefRoutine> predefRoutine(ByteView rom, std::int64_t entry);

#endif
