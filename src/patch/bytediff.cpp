/*
 * Compares two byte arrays offset by offset and returns the next stretch where target departs from
 * source. Passing the returned end back as from gives the stretch after it.
 */
#include "patch/bytediff.h"

#include <algorithm>

std::optional<ByteSpan> nextDifference(QByteArrayView source, QByteArrayView target, qsizetype from,
                                       qsizetype joinGap)
{
    const auto differs = [&](qsizetype offset) { return offset >= source.size() || source[offset] != target[offset]; };

    qsizetype start = std::max<qsizetype>(from, 0);
    while (start < target.size() && !differs(start))
        ++start;
    if (start >= target.size())
        return std::nullopt;

    qsizetype end = start + 1;
    for (;;) {
        // With joinGap 1, differences at 5 and 7 give the span 5 to 8, while differences at 5 and
        // 8 give 5 to 6.
        qsizetype next = end; // the next byte that differs, if it lies within joinGap
        while (next < target.size() && next - end <= joinGap && !differs(next))
            ++next;
        if (next >= target.size() || next - end > joinGap)
            return ByteSpan{start, end};
        end = next + 1;
    }
}
