// Saving on Windows. QSaveFile there flushes the temporary file but ignores a
// failed flush, and renames it over the target without MOVEFILE_WRITE_THROUGH,
// so the rename may still be in the system's cache when the save reports
// success. This writes and replaces the file with the system's own calls and
// checks each of them.

#include "platform/filestore.h"
#include "platform/temporaryname.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <windows.h>

namespace {

std::wstring nativePath(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName).toStdWString();
}

QString lastErrorText()
{
    return qt_error_string(int(::GetLastError()));
}

// Creates a file that did not exist beside target, named "<target>.XXXXXX",
// open for writing; returns INVALID_HANDLE_VALUE with the reason on failure.
HANDLE createTemporaryFile(const QString &target, QString *temporaryName, QString *reason)
{
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const QString name = temporarySiblingName(target);
        const HANDLE file = ::CreateFileW(nativePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            *temporaryName = name;
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            *reason = lastErrorText();
            return INVALID_HANDLE_VALUE;
        }
    }
    *reason = noTemporaryNameText();
    return INVALID_HANDLE_VALUE;
}

// Writes every byte to file and flushes it to disk.
bool writeToDisk(HANDLE file, QByteArrayView bytes, QString *reason)
{
    static constexpr qsizetype chunkSize = 1 << 24;
    for (qsizetype offset = 0; offset < bytes.size(); offset += chunkSize) {
        const DWORD wanted = DWORD(std::min(chunkSize, bytes.size() - offset));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + offset, wanted, &written, nullptr)) {
            *reason = lastErrorText();
            return false;
        }
        if (written != wanted) {
            *reason = QStringLiteral("Could not write the whole file");
            return false;
        }
    }
    if (!::FlushFileBuffers(file)) {
        *reason = lastErrorText();
        return false;
    }
    return true;
}

} // namespace

ReplaceResult replaceFile(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    // A symbolic link is followed: the file it points to is the one replaced.
    const QFileInfo info(fileName);
    const QString target = info.isSymbolicLink() ? info.symLinkTarget() : fileName;

    const DWORD attributes = ::GetFileAttributesW(nativePath(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        *reason = QStringLiteral("The file is read-only");
        return ReplaceResult::Failed;
    }

    QString temporaryName;
    const HANDLE file = createTemporaryFile(target, &temporaryName, reason);
    if (file == INVALID_HANDLE_VALUE)
        return ReplaceResult::Failed;
    bool saved = writeToDisk(file, bytes, reason);
    if (!::CloseHandle(file) && saved) {
        *reason = lastErrorText();
        saved = false;
    }
    // The rename is on disk when MoveFileExW returns, so no folder flush is needed.
    if (saved && !::MoveFileExW(nativePath(temporaryName).c_str(), nativePath(target).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *reason = lastErrorText();
        saved = false;
    }
    if (!saved) {
        ::DeleteFileW(nativePath(temporaryName).c_str());
        return ReplaceResult::Failed;
    }
    return ReplaceResult::Replaced;
}
