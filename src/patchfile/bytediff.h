#ifndef QUENVALE_PATCHFILE_BYTEDIFF_H
#define QUENVALE_PATCHFILE_BYTEDIFF_H

#include "bytes/bytes.h"

#include <optional>

// Where a changed copy of a file differs from the file, as a patch writer
// walks it: a span at a time, from the start.

// The bytes from start up to, not including, end.
struct ByteSpan
{
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The first span of target at or after from whose bytes differ from those of
// source at the same offsets, starting and ending with a byte that differs.
// Every byte of target past the end of source differs. Two such spans parted
// by at most joinGap equal bytes come as one, equal bytes and all, when a
// patch holds that gap more cheaply than a second record. Nothing when target
// from there on is as in source.
std::optional<ByteSpan> nextDifference(ByteView source, ByteView target, std::int64_t from,
                                       std::int64_t joinGap);

#endif
