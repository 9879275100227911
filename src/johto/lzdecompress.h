#ifndef QUENVALE_JOHTO_LZDECOMPRESS_H
#define QUENVALE_JOHTO_LZDECOMPRESS_H

#include "bytes/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Gold, Silver and Crystal's compression of pictures (the game's Decompress).
// The data is a run of commands, each a byte whose top three bits say what
// it does and whose low five bits are a count less one, ended by FF:
//   0  the next count bytes, as they are;
//   1  the next byte, count times;
//   2  the next two bytes in turn, count bytes in all;
//   3  count zeros;
//   4  count bytes copied from the output so far, from an offset;
//   5  the same, each byte's bits reversed;
//   6  the same, read backwards from the offset.
// Command 7 makes a long count: bits 2 to 4 then give the command, bits 0 and
// 1 and the next byte a ten-bit count less one; its command 7 copies as 4
// does. The offset of 4 to 6 is one byte, bit 7 set, whose low bits plus
// one count back from the end of the output; or two bytes, high first, from
// its start.
//
// Decompresses the data at start of rom, reading nothing at or past end nor
// outside rom. Nothing when the data runs to end without its FF, when an
// offset reaches outside what is already written, or when the output would
// grow past most bytes.
std::optional<Bytes> lzDecompress(ByteView rom, std::int64_t start, std::int64_t end, std::size_t most);

#endif
