#include "patchfile/bpspatch.h"

#include "patchfile/bytediff.h"
#include "patchfile/crc32.h"

namespace {

enum class Action : quint64 { SourceRead = 0, TargetRead = 1 };

// A single equal byte between two changes is shorter written out than as a
// SourceRead and a second TargetRead (a byte each at least).
constexpr qsizetype joinGap = 1;

// value as a variable-length number: seven bits a byte, the low bits first,
// the top bit set on the last byte, and one taken off after each byte so that
// every number has a single form.
void appendNumber(QByteArray &patch, quint64 value)
{
    for (;;) {
        const quint64 bits = value & 0x7F;
        value >>= 7;
        if (value == 0) {
            patch.append(char(0x80 | bits));
            return;
        }
        patch.append(char(bits));
        --value;
    }
}

// An action of length bytes: (length - 1) and the action in its two low bits.
void appendAction(QByteArray &patch, Action action, qsizetype length)
{
    appendNumber(patch, (quint64(length - 1) << 2) | quint64(action));
}

void appendCrc(QByteArray &patch, quint32 crc)
{
    for (int shift = 0; shift < 32; shift += 8)
        patch.append(char((crc >> shift) & 0xFF));
}

} // namespace

QByteArray bpsPatch(QByteArrayView source, QByteArrayView target)
{
    QByteArray patch("BPS1");
    appendNumber(patch, quint64(source.size()));
    appendNumber(patch, quint64(target.size()));
    appendNumber(patch, 0);

    // The target is made in order; SourceRead takes the bytes at the same offsets of source.
    qsizetype made = 0;
    while (const std::optional<ByteSpan> span = nextDifference(source, target, made, joinGap)) {
        if (span->start > made)
            appendAction(patch, Action::SourceRead, span->start - made);
        appendAction(patch, Action::TargetRead, span->end - span->start);
        patch.append(target.sliced(span->start, span->end - span->start));
        made = span->end;
    }
    // Every byte past source's end differs, so the rest lies within source.
    if (made < target.size())
        appendAction(patch, Action::SourceRead, target.size() - made);

    appendCrc(patch, crc32(source));
    appendCrc(patch, crc32(target));
    appendCrc(patch, crc32(patch));
    return patch;
}
