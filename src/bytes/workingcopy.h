#ifndef QUENVALE_BYTES_WORKINGCOPY_H
#define QUENVALE_BYTES_WORKINGCOPY_H

#include "bytes/bytes.h"

#include <cstdint>
#include <functional>
#include <map>

// The bytes of a file held as a private working copy, changed one selected
// byte at a time without ever changing size. It remembers what its writes
// replaced, so that the bytes as they were can be seen again without a
// second copy of them.
class WorkingCopy
{
public:
    WorkingCopy() = default;
    explicit WorkingCopy(Bytes bytes);

    std::int64_t size() const { return std::int64_t(m_bytes.size()); }
    const Bytes &bytes() const { return m_bytes; }

    // The selection runs from SelStart to SelEnd; -1 means not set.
    std::int64_t selStart() const { return m_selStart; }
    std::int64_t selEnd() const { return m_selEnd; }

    // Each refuses an offset outside the copy, raising "Invalid SelStart" or
    // "Invalid SelEnd".
    void setSelStart(std::int64_t offset);
    void setSelEnd(std::int64_t offset);

    // The selected byte takes the given value. The selection must be exactly
    // one byte, so that the size never changes.
    void replaceSelection(std::uint8_t value);

    // Calls view with the bytes as they were before the writes since the copy
    // took its bytes or last forgot its writes, then makes those writes
    // again.
    void viewBeforeWrites(const std::function<void(ByteView)> &view);

    // The bytes as they are now become those that viewBeforeWrites() shows.
    void forgetWrites() { m_replacedBytes.clear(); }

protected:
    // Takes other bytes, with nothing selected and no writes to remember.
    void replaceBytes(Bytes bytes);

private:
    bool contains(std::int64_t offset) const { return offset >= 0 && offset < size(); }
    // Exchanges the bytes written with those they replaced; twice gives the
    // copy back.
    void swapReplacedBytes();

    Bytes m_bytes;
    std::map<std::int64_t, std::uint8_t> m_replacedBytes; // by offset, what the first write there replaced
    std::int64_t m_selStart = -1;
    std::int64_t m_selEnd = -1;
};

// Selects the one byte at offset and gives it value, raising as selecting and
// replacing do.
void writeByte(WorkingCopy &copy, std::int64_t offset, std::uint8_t value);

#endif
