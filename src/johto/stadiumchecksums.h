#ifndef QUENVALE_JOHTO_STADIUMCHECKSUMS_H
#define QUENVALE_JOHTO_STADIUMCHECKSUMS_H

#include "bytes/bytes.h"

#include <cstdint>

// Pokémon Stadium 2's table of checksums at the end of a 2 MiB Gold,
// Silver or Crystal ROM, as the disassemblies' tools/stadium writes it
// after rgbfix: "N64PS3", the CRC of the half banks' checksums, then each
// half bank's checksum, counted with the global checksum and the table
// after "N64PS3" zero.

// The table's bytes after "N64PS3" for a 2 MiB ROM as it is now, and where
// they lie.
extern const std::int64_t stadiumChecksumsOffset;
Bytes stadiumChecksums(ByteView rom);

// Whether the ROM is 2 MiB, its table starts with "N64PS3" and holds the
// checksums of its bytes: only then does the change write it again.
bool stadiumChecksumsInPlace(ByteView rom);

#endif
