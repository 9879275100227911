#ifndef QUENVALE_PATCHFILE_BPSPATCH_H
#define QUENVALE_PATCHFILE_BPSPATCH_H

#include "bytes/bytes.h"

// A BPS patch that turns source into target, as emulators apply one while
// they load a ROM: "BPS1"; the size of source, of target and of the metadata
// (there is none), each as the format's variable-length number; the actions
// that make target from its first byte to its last, here SourceRead for bytes
// that are as in source and TargetRead, with the bytes, for the others (a few
// equal bytes between two changes go with them where that is shorter); then
// the CRC-32 of source, of target and of the patch up to there, each in four
// bytes, the low byte first. Any two files make a patch, of any sizes; an
// applier refuses it for any file but source. Two equal files give a patch
// that changes nothing.
Bytes bpsPatch(ByteView source, ByteView target);

#endif
