/*
 * Writes go through a selection of exactly one byte, and the first write at an offset files away
 * the value it replaced. The bytes as they were are shown by swapping those values in for the
 * length of a call.
 */
#include "bytes/workingcopy.h"

#include "bytes/error.h"

#include <utility>

WorkingCopy::WorkingCopy(Bytes bytes)
    : m_bytes(std::move(bytes))
{
}

void WorkingCopy::setSelStart(std::int64_t offset)
{
    if (!contains(offset))
        throw Error("Invalid SelStart");
    m_selStart = offset;
}

void WorkingCopy::setSelEnd(std::int64_t offset)
{
    if (!contains(offset))
        throw Error("Invalid SelEnd");
    m_selEnd = offset;
}

void WorkingCopy::replaceSelection(std::uint8_t value)
{
    if (m_selStart < 0 || m_selStart != m_selEnd)
        throw Error("The selection is not a single byte");
    std::uint8_t &byte = m_bytes[std::size_t(m_selStart)];
    // try_emplace leaves an offset already recorded alone: writing 10 and then 20 over 05 still
    // remembers 05.
    m_replacedBytes.try_emplace(m_selStart, byte);
    byte = value;
}

void WorkingCopy::viewBeforeWrites(const std::function<void(ByteView)> &view)
{
    struct WritesMadeAgain
    {
        WorkingCopy &copy;
        // In a destructor, so that the writes come back even when view throws.
        ~WritesMadeAgain() { copy.swapReplacedBytes(); }
    };
    swapReplacedBytes();
    const WritesMadeAgain again{*this};
    view(m_bytes);
}

void WorkingCopy::swapReplacedBytes()
{
    for (auto &[offset, byte] : m_replacedBytes)
        std::swap(m_bytes[std::size_t(offset)], byte);
}

void WorkingCopy::replaceBytes(Bytes bytes)
{
    m_bytes = std::move(bytes);
    m_replacedBytes.clear();
    // Old offsets could lie beyond the end of the new bytes.
    m_selStart = m_selEnd = -1;
}

void writeByte(WorkingCopy &copy, std::int64_t offset, std::uint8_t value)
{
    copy.setSelStart(offset);
    copy.setSelEnd(offset);
    copy.replaceSelection(value);
}
