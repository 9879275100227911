/*
 * Carries a whole file between disk and the working copy, leaving the disk access to filestore.h.
 * A load sets m_fileName, which a comparison reads again and a save checks its target against, so
 * both depend on an earlier load. Each operation rewrites m_errorString, leaving it empty when
 * there is nothing to report.
 */
#include "platform/hexdocument.h"

#include "platform/coreedge.h"
#include "platform/filestore.h"
#include "starters/romwords.h"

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
    std::optional<Bytes> bytes = readRegularFile(fileName, limit, &reason);
    if (bytes && bytes->empty()) // nothing to change, and most likely not what was meant
        reason = qtText(emptyFileText);
    if (!bytes || bytes->empty()) {
        m_errorString = openFailureText(fileName, reason);
        return false;
    }
    // Reached only with a non-empty buffer, so a failed load leaves the old bytes and m_fileName
    // untouched.
    replaceBytes(std::move(*bytes));
    m_fileName = fileName;
    m_errorString.clear();
    return true;
}

FileMatch HexDocument::compareWithFile()
{
    QString reason;
    // The file is compared with the copy as it was before its writes.
    FileMatch match = FileMatch::Unreadable;
    viewBeforeWrites([&](ByteView loaded) { match = compareFile(m_fileName, qtBytes(loaded), &reason); });
    m_errorString = match == FileMatch::Unreadable ? readFailureText(m_fileName, reason) : QString();
    return match;
}

bool HexDocument::saveToFile(const QString &fileName)
{
    QString reason;
    const ReplaceResult result = replaceFile(fileName, qtBytes(bytes()), &reason);
    m_errorString = result == ReplaceResult::Replaced ? QString() : saveFailureText(result, fileName, reason);
    // FolderNotSynced counts here although the call then returns false: the file already holds the
    // new bytes, so compareWithFile() must expect them. A save under another name leaves
    // m_fileName as it was.
    if (result != ReplaceResult::Failed && fileName == m_fileName)
        forgetWrites();
    return result == ReplaceResult::Replaced;
}
