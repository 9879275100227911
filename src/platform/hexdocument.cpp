#include "platform/hexdocument.h"

#include "platform/error.h"
#include "platform/filestore.h"

#include <QDir>

namespace {

QString failureText(const char *action, const QString &fileName, const QString &reason)
{
    return QStringLiteral("Could not %1 \"%2\": %3")
        .arg(QLatin1String(action), QDir::toNativeSeparators(fileName), reason);
}

} // namespace

bool HexDocument::loadFromFile(const QString &fileName, const SizeLimit &limit)
{
    QString reason;
    std::optional<QByteArray> bytes = readRegularFile(fileName, limit, &reason);
    if (bytes && bytes->isEmpty()) // nothing to change, and most likely not what was meant
        reason = QStringLiteral("The file is empty");
    if (!bytes || bytes->isEmpty()) {
        m_errorString = failureText("open", fileName, reason);
        return false;
    }
    m_bytes = std::move(*bytes);
    m_fileName = fileName;
    m_selStart = m_selEnd = -1;
    m_errorString.clear();
    return true;
}

bool HexDocument::saveToFile(const QString &fileName)
{
    QString reason;
    switch (replaceFile(fileName, m_bytes, &reason)) {
    case ReplaceResult::Replaced:
        m_errorString.clear();
        return true;
    case ReplaceResult::Failed:
        m_errorString = failureText("save", fileName, reason);
        return false;
    case ReplaceResult::FolderNotSynced:
        m_errorString = QStringLiteral("Saved \"%1\", but could not make sure that it is on disk: %2. "
                                       "If the computer loses power now, the file may go back to its old contents")
                            .arg(QDir::toNativeSeparators(fileName), reason);
        return false;
    }
    Q_UNREACHABLE();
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
    m_bytes[m_selStart] = char(value);
}
