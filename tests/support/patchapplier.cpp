/*
 * Applies IPS and BPS patches in memory and gives back the patched bytes, or nullopt with the
 * reason in why. Both formats are read through PatchReader, which refuses to go past its end. IPS
 * has no checksums, so only its structure is checked. For BPS the sizes and the CRC-32s of patch
 * and source are checked before an action runs, and the target's length and CRC-32 after the last.
 */
#include "patchapplier.h"

namespace {

// The largest file a patch may make here: tests use nothing near it, and a
// faulty size must not take the machine's memory.
constexpr quint64 largestTarget = 64 << 20;

// Lets a caller set the reason and fail in one return statement. The pointer is written
// unconditionally, so why must not be null.
std::optional<QByteArray> refused(QString *why, const QString &reason)
{
    *why = reason;
    return std::nullopt;
}

// Reads a patch from its start; every read checks that the bytes are there.
class PatchReader
{
public:
    // The end may lie before the patch's last byte: BPS stops its actions ahead of the checksums
    // this way. Only a view is kept, so the patch's bytes must outlive the reader.
    explicit PatchReader(QByteArrayView patch, qsizetype end) : m_patch(patch), m_end(end) {}

    qsizetype position() const { return m_position; }
    bool atEnd() const { return m_position >= m_end; }

    bool bytes(qsizetype count, QByteArrayView *read)
    {
        // Comparing with what is left, instead of adding count to the position, cannot overflow. A
        // refused read leaves the position where it was.
        if (count < 0 || count > m_end - m_position)
            return false;
        *read = m_patch.sliced(m_position, count);
        m_position += count;
        return true;
    }

    // A number of count bytes, high byte first (IPS).
    bool bigEndian(int count, quint32 *value)
    {
        QByteArrayView read;
        if (!bytes(count, &read))
            return false;
        *value = 0;
        // The cast matters where char is signed: a byte from 0x80 up would otherwise set all the
        // higher bits.
        for (const char byte : read)
            *value = (*value << 8) | quint8(byte);
        return true;
    }

    // A variable-length number (BPS): seven bits a byte, low bits first, the
    // last byte marked by its top bit, each further byte worth one more.
    bool variable(quint64 *value)
    {
        *value = 0;
        quint64 shift = 1;
        // Nine bytes of seven bits still fit in 64 bits. For example 00 81 reads as 256: 0, then
        // 128 for going on to a second byte, then 1 * 128.
        for (int count = 0; count < 9; ++count) {
            QByteArrayView read;
            if (!bytes(1, &read))
                return false;
            const quint8 byte = quint8(read[0]);
            *value += (byte & 0x7F) * shift;
            if (byte & 0x80)
                return true;
            shift <<= 7;
            *value += shift;
        }
        return false; // longer than any size of a file
    }

    // Four bytes, low byte first (BPS checksums).
    bool littleEndian(quint32 *value)
    {
        QByteArrayView read;
        if (!bytes(4, &read))
            return false;
        *value = quint32(quint8(read[0])) | quint32(quint8(read[1])) << 8 | quint32(quint8(read[2])) << 16 |
                 quint32(quint8(read[3])) << 24;
        return true;
    }

private:
    QByteArrayView m_patch;
    qsizetype m_end;
    qsizetype m_position = 0;
};

} // namespace

// Works on a copy of the ROM and applies the records in order, so a later record overwrites an
// earlier one where they overlap.
std::optional<QByteArray> applyIpsPatch(QByteArrayView rom, QByteArrayView patch, QString *why)
{
    PatchReader reader(patch, patch.size());
    QByteArrayView read;
    if (!reader.bytes(5, &read) || read != "PATCH")
        return refused(why, QStringLiteral("no PATCH header"));
    QByteArray file = rom.toByteArray();
    for (;;) {
        const qsizetype recordStart = reader.position();
        quint32 offset = 0;
        if (!reader.bigEndian(3, &offset))
            return refused(why, QStringLiteral("no EOF at %1").arg(recordStart));
        // The end marker stands where an offset would, so no record can start at this offset.
        if (offset == 0x454F46) // "EOF"
            break;
        quint32 size = 0;
        if (!reader.bigEndian(2, &size))
            return refused(why, QStringLiteral("a record without its size at %1").arg(recordStart));
        QByteArray bytes;
        // A size of 0 marks a run: a two-byte count and one byte to repeat. 00 00 10 00 00 00 04
        // FF writes FF four times from offset 0x10.
        if (size != 0) {
            if (!reader.bytes(size, &read))
                return refused(why, QStringLiteral("a record at %1 runs past the patch's end").arg(recordStart));
            bytes = read.toByteArray();
        } else {
            quint32 count = 0;
            if (!reader.bigEndian(2, &count) || !reader.bytes(1, &read))
                return refused(why, QStringLiteral("a counted record at %1 runs past the patch's end").arg(recordStart));
            if (count == 0)
                return refused(why, QStringLiteral("a counted record of 0 bytes at %1").arg(recordStart));
            bytes = QByteArray(qsizetype(count), read[0]);
        }
        // A record may reach past the file's end; the file grows first and the gap is filled with
        // zeros. Three-byte offsets and two-byte lengths keep that growth below 17 MB.
        if (file.size() < qsizetype(offset) + bytes.size())
            file.resize(qsizetype(offset) + bytes.size(), '\0');
        file.replace(qsizetype(offset), bytes.size(), bytes);
    }
    if (!reader.atEnd())
        return refused(why, QStringLiteral("%1 bytes after EOF").arg(patch.size() - reader.position()));
    return file;
}

std::optional<QByteArray> applyBpsPatch(QByteArrayView rom, QByteArrayView patch, QString *why)
{
    constexpr qsizetype checksumsSize = 12;
    // The signature, three sizes of at least one byte each and the three checksums make 19 bytes.
    // This also keeps the subtractions of checksumsSize below from going negative.
    if (patch.size() < 4 + 3 + checksumsSize)
        return refused(why, QStringLiteral("too short for a BPS patch"));
    PatchReader reader(patch, patch.size() - checksumsSize);
    QByteArrayView read;
    quint64 sourceSize = 0;
    quint64 targetSize = 0;
    quint64 metadataSize = 0;
    if (!reader.bytes(4, &read) || read != "BPS1")
        return refused(why, QStringLiteral("no BPS1 header"));
    if (!reader.variable(&sourceSize) || !reader.variable(&targetSize) || !reader.variable(&metadataSize))
        return refused(why, QStringLiteral("the sizes run past the actions' end"));
    // The size is compared while still unsigned, before the cast could change a huge value. The
    // metadata itself is read past and not used.
    if (metadataSize > quint64(patch.size()) || !reader.bytes(qsizetype(metadataSize), &read))
        return refused(why, QStringLiteral("the metadata runs past the actions' end"));
    if (sourceSize != quint64(rom.size()))
        return refused(why, QStringLiteral("made for a file of %1 bytes, not %2").arg(sourceSize).arg(rom.size()));
    // Has to come before the reserve below, which would ask for that much memory.
    if (targetSize > largestTarget)
        return refused(why, QStringLiteral("a target of %1 bytes").arg(targetSize));

    // A second reader that may go up to the patch's end skips to the last 12 bytes. Its results
    // need no check, since the length was checked above.
    PatchReader checksums(patch, patch.size());
    checksums.bytes(patch.size() - checksumsSize, &read);
    quint32 sourceCrc = 0;
    quint32 targetCrc = 0;
    quint32 patchCrc = 0;
    checksums.littleEndian(&sourceCrc);
    checksums.littleEndian(&targetCrc);
    checksums.littleEndian(&patchCrc);
    // The patch's CRC-32 covers everything but its own four bytes, the other two checksums
    // included.
    if (bitwiseCrc32(patch.first(patch.size() - 4)) != patchCrc)
        return refused(why, QStringLiteral("the patch's own CRC-32 is wrong"));
    if (bitwiseCrc32(rom) != sourceCrc)
        return refused(why, QStringLiteral("made for another file (its CRC-32 is not the source's)"));

    QByteArray target;
    target.reserve(qsizetype(targetSize));
    // Both copy positions last from one action to the next: an offset in the patch counts from
    // where the previous copy of the same kind ended.
    qint64 sourceRelative = 0;
    qint64 targetRelative = 0;
    while (!reader.atEnd()) {
        const qsizetype actionStart = reader.position();
        quint64 number = 0;
        if (!reader.variable(&number))
            return refused(why, QStringLiteral("an action at %1 runs past the actions' end").arg(actionStart));
        // The low two bits choose the action, the rest is the length less one: 13 is action 1 with
        // 4 bytes.
        const quint64 length = (number >> 2) + 1;
        // The target never outgrows targetSize, so this unsigned subtraction cannot wrap.
        if (length > targetSize - quint64(target.size()))
            return refused(why, QStringLiteral("an action at %1 makes more than the target").arg(actionStart));
        const qsizetype count = qsizetype(length);
        switch (number & 3) {
        case 0: // SourceRead: the source's bytes at the same offsets
            if (target.size() + count > rom.size())
                return refused(why, QStringLiteral("a SourceRead at %1 reads past the source").arg(actionStart));
            target.append(rom.sliced(target.size(), count));
            break;
        case 1: // TargetRead: bytes from the patch
            if (!reader.bytes(count, &read))
                return refused(why, QStringLiteral("a TargetRead at %1 runs past the actions' end").arg(actionStart));
            target.append(read);
            break;
        case 2:   // SourceCopy: from anywhere in the source
        case 3: { // TargetCopy: from what is made so far, a byte at a time
            quint64 relative = 0;
            if (!reader.variable(&relative))
                return refused(why, QStringLiteral("a copy at %1 without its offset").arg(actionStart));
            // The lowest bit is the sign: 6 steps 3 forward, 7 steps 3 back.
            const qint64 step = (relative & 1) ? -qint64(relative >> 1) : qint64(relative >> 1);
            if ((number & 3) == 2) {
                sourceRelative += step;
                if (sourceRelative < 0 || sourceRelative + count > rom.size())
                    return refused(why, QStringLiteral("a SourceCopy at %1 reads outside the source").arg(actionStart));
                target.append(rom.sliced(sourceRelative, count));
                sourceRelative += count;
            } else {
                targetRelative += step;
                // Only the start is checked, because the copy may run on into bytes it makes
                // itself.
                if (targetRelative < 0 || targetRelative >= target.size())
                    return refused(why, QStringLiteral("a TargetCopy at %1 reads what is not made yet").arg(actionStart));
                // Each byte must be appended before the next is read: from "AB", a copy of 3 bytes
                // starting at offset 0 gives "ABABA".
                for (qsizetype i = 0; i < count; ++i)
                    target.append(target[targetRelative++]);
            }
            break;
        }
        }
    }
    // Too many bytes were refused in the loop, so this catches actions that end too early.
    if (quint64(target.size()) != targetSize)
        return refused(why, QStringLiteral("made %1 bytes, not %2").arg(target.size()).arg(targetSize));
    if (bitwiseCrc32(target) != targetCrc)
        return refused(why, QStringLiteral("the target's CRC-32 is wrong"));
    return target;
}

// Computes the common reflected CRC-32 without a table, starting from all ones and inverting at
// the end; empty input gives 0.
quint32 bitwiseCrc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The subtraction makes a mask of all ones when the low bit is set and of zero otherwise,
        // so the polynomial is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
