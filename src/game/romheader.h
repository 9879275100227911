#ifndef QUENVALE_GAME_ROMHEADER_H
#define QUENVALE_GAME_ROMHEADER_H

#include "bytes/bytes.h"

#include <cstdint>

// The game a ROM's header names in its title.
enum class GameVersion { Unknown, Red, Blue };

// Where the header keeps the title, padded with zero bytes.
inline constexpr std::int64_t titleOffset = 0x134;
inline constexpr std::int64_t titleLength = 16;

// Red for the title "POKEMON RED", Blue for "POKEMON BLUE", otherwise Unknown.
GameVersion titleVersion(ByteView rom);

// Whether the ROM is as long as its header says: the byte at
// romSizeOffset gives 32 KiB doubled that many times, up to 8 MiB. A ROM
// built and padded by the game's own tools is; a ROM cut short is not.
inline constexpr std::int64_t romSizeOffset = 0x148;
bool hasHeaderSize(ByteView rom);

// Where the header keeps the global checksum: two bytes, high byte first.
inline constexpr std::int64_t globalChecksumOffset = 0x14E;

// The global checksum a ROM's header should hold: the sum of every byte but
// the checksum's own two, modulo 65536. The ROM must hold a header.
std::uint16_t globalChecksum(ByteView rom);

#endif
