#include "patchfile/bytediff.h"

#include <algorithm>
#include <cstring>

namespace {

// The first offset at or after from where target differs from source, or
// target's size. Equal stretches, most of a ROM, are passed a block at a time.
std::int64_t firstDifference(ByteView source, ByteView target, std::int64_t from)
{
    constexpr std::int64_t blockSize = 256;
    const std::int64_t common = std::min(sizeOf(source), sizeOf(target));
    while (from + blockSize <= common && std::memcmp(source.data() + from, target.data() + from, blockSize) == 0)
        from += blockSize;
    while (from < common && source[std::size_t(from)] == target[std::size_t(from)])
        ++from;
    return std::min(from, sizeOf(target));
}

} // namespace

std::optional<ByteSpan> nextDifference(ByteView source, ByteView target, std::int64_t from,
                                       std::int64_t joinGap)
{
    const std::int64_t start = firstDifference(source, target, std::max<std::int64_t>(from, 0));
    if (start >= sizeOf(target))
        return std::nullopt;

    std::int64_t end = start + 1;
    while (end < sizeOf(target)) {
        if (end >= sizeOf(source)) // every byte from here on differs
            return ByteSpan{start, sizeOf(target)};
        const ByteView near = target.first(std::size_t(std::min(sizeOf(target), end + joinGap + 1)));
        const std::int64_t next = firstDifference(source, near, end);
        if (next - end > joinGap || next >= sizeOf(target))
            break;
        end = next + 1;
    }
    return ByteSpan{start, end};
}
