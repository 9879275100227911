#include "patchfile/ipspatch.h"

#include "patchfile/bytediff.h"
#include "platform/error.h"

#include <algorithm>

namespace {

// The offset whose three bytes read "EOF": an applier stops there.
constexpr qsizetype eofOffset = 0x454F46;
// The first offset that a record's three bytes cannot hold (16 MiB).
constexpr qsizetype offsetLimit = 0x1000000;
// The most bytes one record writes: its size, or its count, has two bytes.
constexpr qsizetype maxRecordSize = 0xFFFF;

// What a record costs besides the bytes it carries: its offset and size.
constexpr qsizetype recordHeaderSize = 5;
// What a counted record costs in all: offset, 0, count and its byte.
constexpr qsizetype runRecordSize = 8;
// Up to this many equal bytes between two changes cost less written out than
// the header of a second record.
constexpr qsizetype joinGap = recordHeaderSize - 1;

// Writes the records of a patch that makes target.
class IpsWriter
{
public:
    explicit IpsWriter(QByteArrayView target) : m_target(target) { m_patch.append("PATCH"); }

    // The records for target's bytes in span: written out, or counted where a
    // byte repeats and a counted record is shorter.
    void writeSpan(ByteSpan span);

    QByteArray finish()
    {
        m_patch.append("EOF");
        return std::move(m_patch);
    }

private:
    void writeBytes(qsizetype start, qsizetype end);
    void writeRun(qsizetype start, qsizetype count);
    void appendRecordHeader(qsizetype offset, qsizetype size);
    void appendNumber(qsizetype value, int byteCount);

    QByteArrayView m_target;
    QByteArray m_patch;
};

void IpsWriter::writeSpan(ByteSpan span)
{
    qsizetype pending = span.start; // the first byte that no record holds yet
    qsizetype runStart = span.start;
    while (runStart < span.end) {
        qsizetype runEnd = runStart + 1;
        while (runEnd < span.end && m_target[runEnd] == m_target[runStart])
            ++runEnd;
        // Counting the run saves its bytes but costs a counted record, and a
        // record header for the bytes before it and after it, where there are any.
        const qsizetype count = runEnd - runStart;
        const qsizetype headers = (runStart > pending ? 1 : 0) + (runEnd < span.end ? 1 : 0);
        if (runStart < offsetLimit && runRecordSize + headers * recordHeaderSize < count + recordHeaderSize) {
            writeBytes(pending, runStart);
            writeRun(runStart, count);
            pending = runEnd;
        }
        runStart = runEnd;
    }
    writeBytes(pending, span.end);
}

// Records that write target's bytes from start up to end as they are.
void IpsWriter::writeBytes(qsizetype start, qsizetype end)
{
    while (start < end) {
        // A record cannot start at "EOF": this one starts a byte earlier, and
        // writes that byte as target has it.
        const qsizetype recordStart = start == eofOffset ? start - 1 : start;
        const qsizetype size = std::min(end - recordStart, maxRecordSize);
        appendRecordHeader(recordStart, size);
        m_patch.append(m_target.sliced(recordStart, size));
        start = recordStart + size;
    }
}

// Records that write count times target's byte at start.
void IpsWriter::writeRun(qsizetype start, qsizetype count)
{
    const char byte = m_target[start];
    while (count > 0) {
        if (start == eofOffset) {
            writeBytes(start, start + 1);
            ++start;
            --count;
            continue;
        }
        const qsizetype size = std::min(count, maxRecordSize);
        appendRecordHeader(start, 0);
        appendNumber(size, 2);
        m_patch.append(byte);
        start += size;
        count -= size;
    }
}

void IpsWriter::appendRecordHeader(qsizetype offset, qsizetype size)
{
    if (offset >= offsetLimit)
        throw Error(QStringLiteral("An IPS patch cannot change a file at 16 MiB or beyond"));
    appendNumber(offset, 3);
    appendNumber(size, 2);
}

// value in byteCount bytes, the high byte first.
void IpsWriter::appendNumber(qsizetype value, int byteCount)
{
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        m_patch.append(char((value >> shift) & 0xFF));
}

} // namespace

QByteArray ipsPatch(QByteArrayView source, QByteArrayView target)
{
    if (target.size() < source.size())
        throw Error(QStringLiteral("An IPS patch cannot make a file shorter"));
    IpsWriter writer(target);
    qsizetype from = 0;
    while (const std::optional<ByteSpan> span = nextDifference(source, target, from, joinGap)) {
        writer.writeSpan(*span);
        from = span->end;
    }
    return writer.finish();
}
