#include "bytes/workingcopy.h"

#include "bytes/error.h"

#include <utility>

WorkingCopy::WorkingCopy()
    : WorkingCopy(Bytes())
{
}

WorkingCopy::WorkingCopy(Bytes bytes)
    : m_bytes(std::make_shared<Bytes>(std::move(bytes)))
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
    if (m_bytes.use_count() > 1) // shared with a snapshot
        m_bytes = std::make_shared<Bytes>(*m_bytes);
    (*m_bytes)[std::size_t(m_selStart)] = value;
}

void WorkingCopy::replaceBytes(Bytes bytes)
{
    m_bytes = std::make_shared<Bytes>(std::move(bytes));
    m_selStart = m_selEnd = -1;
}
