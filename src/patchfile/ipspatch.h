#ifndef QUENVALE_PATCHFILE_IPSPATCH_H
#define QUENVALE_PATCHFILE_IPSPATCH_H

#include "bytes/bytes.h"

// An IPS patch that turns source into target, as emulators apply one while
// they load a ROM: "PATCH", then records of a 3-byte offset and a 2-byte size
// (both high byte first) with that many bytes to write there, or of size 0
// with a 2-byte count and one byte to write that many times, then "EOF".
// Only the bytes that differ are written, with the few equal bytes between
// two changes where that is shorter than a second record, and a repeated
// byte as one counted record where that is shorter. No record starts at
// 454F46, whose offset reads "EOF"; it starts a byte earlier. Two equal files
// give "PATCHEOF", a valid patch that changes nothing.
//
// Raises Error when an IPS patch cannot make target: when target is shorter
// than source (a record only writes bytes), or when it differs at 16 MiB or
// beyond, which no record's offset reaches.
Bytes ipsPatch(ByteView source, ByteView target);

#endif
