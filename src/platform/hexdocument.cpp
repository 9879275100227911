#include "platform/hexdocument.h"

#include "platform/error.h"
#include "platform/filestore.h"

#include <QDir>
#include <QScopeGuard>

#include <utility>

namespace {

QString openFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Could not open \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString readFailureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Could not read \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

bool HexDocument::loadFromFile(const QString &fileName, const SizeLimit &limit)
{
    QString reason;
    std::optional<QByteArray> bytes = readRegularFile(fileName, limit, &reason);
    if (bytes && bytes->isEmpty()) // nothing to change, and most likely not what was meant
        reason = QStringLiteral("The file is empty");
    if (!bytes || bytes->isEmpty()) {
        m_errorString = openFailureText(fileName, reason);
        return false;
    }
    m_bytes = std::move(*bytes);
    m_replacedBytes.clear();
    m_fileName = fileName;
    m_selStart = m_selEnd = -1;
    m_errorString.clear();
    return true;
}

void HexDocument::swapReplacedBytes()
{
    for (auto &[offset, byte] : m_replacedBytes)
        std::swap(m_bytes[offset], byte);
}

FileMatch HexDocument::compareWithFile()
{
    // The file is compared with the copy as it was before its writes, which
    // are made again afterwards.
    swapReplacedBytes();
    const auto rewrite = qScopeGuard([this] { swapReplacedBytes(); });
    QString reason;
    const FileMatch match = compareFile(m_fileName, m_bytes, &reason);
    m_errorString = match == FileMatch::Unreadable ? readFailureText(m_fileName, reason) : QString();
    return match;
}

bool HexDocument::saveToFile(const QString &fileName)
{
    QString reason;
    const ReplaceResult result = replaceFile(fileName, m_bytes, &reason);
    m_errorString = result == ReplaceResult::Replaced ? QString() : saveFailureText(result, fileName, reason);
    if (result != ReplaceResult::Failed && fileName == m_fileName)
        m_replacedBytes.clear();
    return result == ReplaceResult::Replaced;
}

void HexDocument::setSelStart(qint64 offset)
{
    if (!contains(offset))
        throw Error(QStringLiteral("Invalid SelStart"));
    m_selStart = offset;
}

void HexDocument::setSelEnd(qint64 offset)
{
    if (!contains(offset))
        throw Error(QStringLiteral("Invalid SelEnd"));
    m_selEnd = offset;
}

void HexDocument::replaceSelection(quint8 value)
{
    if (m_selStart < 0 || m_selStart != m_selEnd)
        throw Error(QStringLiteral("The selection is not a single byte"));
    m_replacedBytes.try_emplace(m_selStart, m_bytes[m_selStart]);
    m_bytes[m_selStart] = char(value);
}
