#include "patchfile/bytediff.h"

#include <algorithm>
#include <cstring>

namespace {

// The first offset at or after from where target differs from source, or
// target's size. Equal stretches, most of a ROM, are passed a block at a time.
qsizetype firstDifference(QByteArrayView source, QByteArrayView target, qsizetype from)
{
    constexpr qsizetype blockSize = 256;
    const qsizetype common = std::min(source.size(), target.size());
    while (from + blockSize <= common && std::memcmp(source.data() + from, target.data() + from, blockSize) == 0)
        from += blockSize;
    while (from < common && source[from] == target[from])
        ++from;
    return std::min(from, target.size());
}

} // namespace

std::optional<ByteSpan> nextDifference(QByteArrayView source, QByteArrayView target, qsizetype from,
                                       qsizetype joinGap)
{
    const qsizetype start = firstDifference(source, target, std::max<qsizetype>(from, 0));
    if (start >= target.size())
        return std::nullopt;

    qsizetype end = start + 1;
    while (end < target.size()) {
        if (end >= source.size()) // every byte from here on differs
            return ByteSpan{start, target.size()};
        const qsizetype next = firstDifference(source, target.first(std::min(target.size(), end + joinGap + 1)), end);
        if (next - end > joinGap || next >= target.size())
            break;
        end = next + 1;
    }
    return ByteSpan{start, end};
}
