#include "patchfile/bpspatch.h"

#include "patchfile/bytediff.h"
#include "patchfile/crc32.h"

namespace {

enum class Action : std::uint64_t { SourceRead = 0, TargetRead = 1 };

// A single equal byte between two changes is shorter written out than as a
// SourceRead and a second TargetRead (a byte each at least).
constexpr std::int64_t joinGap = 1;

// value as a variable-length number: seven bits a byte, the low bits first,
// the top bit set on the last byte, and one taken off after each byte so that
// every number has a single form.
void appendNumber(Bytes &patch, std::uint64_t value)
{
    for (;;) {
        const std::uint64_t bits = value & 0x7F;
        value >>= 7;
        if (value == 0) {
            patch.push_back(std::uint8_t(0x80 | bits));
            return;
        }
        patch.push_back(std::uint8_t(bits));
        --value;
    }
}

// An action of length bytes: (length - 1) and the action in its two low bits.
void appendAction(Bytes &patch, Action action, std::int64_t length)
{
    appendNumber(patch, (std::uint64_t(length - 1) << 2) | std::uint64_t(action));
}

void appendCrc(Bytes &patch, std::uint32_t crc)
{
    for (int shift = 0; shift < 32; shift += 8)
        patch.push_back(std::uint8_t((crc >> shift) & 0xFF));
}

} // namespace

Bytes bpsPatch(ByteView source, ByteView target)
{
    Bytes patch = bytesOf("BPS1");
    appendNumber(patch, std::uint64_t(source.size()));
    appendNumber(patch, std::uint64_t(target.size()));
    appendNumber(patch, 0);

    // The target is made in order; SourceRead takes the bytes at the same offsets of source.
    std::int64_t made = 0;
    while (const std::optional<ByteSpan> span = nextDifference(source, target, made, joinGap)) {
        if (span->start > made)
            appendAction(patch, Action::SourceRead, span->start - made);
        appendAction(patch, Action::TargetRead, span->end - span->start);
        const ByteView changed = target.subspan(std::size_t(span->start), std::size_t(span->end - span->start));
        patch.insert(patch.end(), changed.begin(), changed.end());
        made = span->end;
    }
    // Every byte past source's end differs, so the rest lies within source.
    if (made < sizeOf(target))
        appendAction(patch, Action::SourceRead, sizeOf(target) - made);

    appendCrc(patch, crc32(source));
    appendCrc(patch, crc32(target));
    appendCrc(patch, crc32(patch));
    return patch;
}
