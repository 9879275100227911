#include "patchfile/ipspatch.h"

#include "bytes/error.h"
#include "patchfile/bytediff.h"

#include <algorithm>

namespace {

// The offset whose three bytes read "EOF": an applier stops there.
constexpr std::int64_t eofOffset = 0x454F46;
// The first offset that a record's three bytes cannot hold (16 MiB).
constexpr std::int64_t offsetLimit = 0x1000000;
// The most bytes one record writes: its size, or its count, has two bytes.
constexpr std::int64_t maxRecordSize = 0xFFFF;

// What a record costs besides the bytes it carries: its offset and size.
constexpr std::int64_t recordHeaderSize = 5;
// What a counted record costs in all: offset, 0, count and its byte.
constexpr std::int64_t runRecordSize = 8;
// Up to this many equal bytes between two changes cost less written out than
// the header of a second record.
constexpr std::int64_t joinGap = recordHeaderSize - 1;

// Writes the records of a patch that makes target.
class IpsWriter
{
public:
    explicit IpsWriter(ByteView target) : m_target(target), m_patch(bytesOf("PATCH")) {}

    // The records for target's bytes in span: written out, or counted where a
    // byte repeats and a counted record is shorter.
    void writeSpan(ByteSpan span);

    Bytes finish()
    {
        m_patch.insert(m_patch.end(), {'E', 'O', 'F'});
        return std::move(m_patch);
    }

private:
    void writeBytes(std::int64_t start, std::int64_t end);
    void writeRun(std::int64_t start, std::int64_t count);
    void appendRecordHeader(std::int64_t offset, std::int64_t size);
    void appendNumber(std::int64_t value, int byteCount);

    ByteView m_target;
    Bytes m_patch;
};

void IpsWriter::writeSpan(ByteSpan span)
{
    std::int64_t pending = span.start; // the first byte that no record holds yet
    std::int64_t runStart = span.start;
    while (runStart < span.end) {
        std::int64_t runEnd = runStart + 1;
        while (runEnd < span.end && m_target[std::size_t(runEnd)] == m_target[std::size_t(runStart)])
            ++runEnd;
        // Counting the run saves its bytes but costs a counted record, and a
        // record header for the bytes before it and after it, where there are any.
        const std::int64_t count = runEnd - runStart;
        const std::int64_t headers = (runStart > pending ? 1 : 0) + (runEnd < span.end ? 1 : 0);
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
void IpsWriter::writeBytes(std::int64_t start, std::int64_t end)
{
    while (start < end) {
        // A record cannot start at "EOF": this one starts a byte earlier, and
        // writes that byte as target has it.
        const std::int64_t recordStart = start == eofOffset ? start - 1 : start;
        const std::int64_t size = std::min(end - recordStart, maxRecordSize);
        appendRecordHeader(recordStart, size);
        const ByteView bytes = m_target.subspan(std::size_t(recordStart), std::size_t(size));
        m_patch.insert(m_patch.end(), bytes.begin(), bytes.end());
        start = recordStart + size;
    }
}

// Records that write count times target's byte at start.
void IpsWriter::writeRun(std::int64_t start, std::int64_t count)
{
    const std::uint8_t byte = m_target[std::size_t(start)];
    while (count > 0) {
        if (start == eofOffset) {
            writeBytes(start, start + 1);
            ++start;
            --count;
            continue;
        }
        const std::int64_t size = std::min(count, maxRecordSize);
        appendRecordHeader(start, 0);
        appendNumber(size, 2);
        m_patch.push_back(byte);
        start += size;
        count -= size;
    }
}

void IpsWriter::appendRecordHeader(std::int64_t offset, std::int64_t size)
{
    if (offset >= offsetLimit)
        throw Error("An IPS patch cannot change a file at 16 MiB or beyond");
    appendNumber(offset, 3);
    appendNumber(size, 2);
}

// value in byteCount bytes, the high byte first.
void IpsWriter::appendNumber(std::int64_t value, int byteCount)
{
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        m_patch.push_back(std::uint8_t((value >> shift) & 0xFF));
}

} // namespace

Bytes ipsPatch(ByteView source, ByteView target)
{
    if (target.size() < source.size())
        throw Error("An IPS patch cannot make a file shorter");
    IpsWriter writer(target);
    std::int64_t from = 0;
    while (const std::optional<ByteSpan> span = nextDifference(source, target, from, joinGap)) {
        writer.writeSpan(*span);
        from = span->end;
    }
    return writer.finish();
}
