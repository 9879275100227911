#include "platform/hexdocument.h"

#include "platform/coreedge.h"
#include "platform/filestore.h"

#include <QDir>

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
    replaceBytes(coreBytes(*bytes));
    m_loadedBytes = std::move(*bytes);
    m_savedBytes.reset();
    m_fileName = fileName;
    m_errorString.clear();
    return true;
}

FileMatch HexDocument::compareWithFile()
{
    QString reason;
    const QByteArrayView expected = m_savedBytes ? qtBytes(*m_savedBytes) : QByteArrayView(m_loadedBytes);
    const FileMatch match = compareFile(m_fileName, expected, &reason);
    m_errorString = match == FileMatch::Unreadable ? readFailureText(m_fileName, reason) : QString();
    return match;
}

bool HexDocument::saveToFile(const QString &fileName)
{
    QString reason;
    const ReplaceResult result = replaceFile(fileName, qtBytes(bytes()), &reason);
    m_errorString = result == ReplaceResult::Replaced ? QString() : saveFailureText(result, fileName, reason);
    if (result != ReplaceResult::Failed && fileName == m_fileName) {
        m_savedBytes = snapshot();
        m_loadedBytes.clear();
    }
    return result == ReplaceResult::Replaced;
}
