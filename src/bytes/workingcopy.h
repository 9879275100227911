#ifndef QUENVALE_BYTES_WORKINGCOPY_H
#define QUENVALE_BYTES_WORKINGCOPY_H

#include "bytes/bytes.h"

#include <cstdint>
#include <memory>

// The bytes of a file held as a private working copy, changed one selected
// byte at a time without ever changing size.
class WorkingCopy
{
public:
    WorkingCopy();
    explicit WorkingCopy(Bytes bytes);

    std::int64_t size() const { return std::int64_t(m_bytes->size()); }
    const Bytes &bytes() const { return *m_bytes; }

    // The bytes as they are now, kept so however the copy changes after: the
    // two share them until the copy's next write, which then writes into
    // bytes of its own.
    std::shared_ptr<const Bytes> snapshot() const { return m_bytes; }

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

protected:
    // Takes other bytes, with nothing selected.
    void replaceBytes(Bytes bytes);

private:
    bool contains(std::int64_t offset) const { return offset >= 0 && offset < size(); }

    std::shared_ptr<Bytes> m_bytes;
    std::int64_t m_selStart = -1;
    std::int64_t m_selEnd = -1;
};

#endif
