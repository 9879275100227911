// Saving on Windows. QSaveFile there flushes the temporary file but ignores a
// failed flush, and renames it over the target without MOVEFILE_WRITE_THROUGH,
// so the rename may still be in the system's cache when the save reports
// success. This writes and replaces the file with the system's own calls and
// checks each of them. The temporary file is named and hidden as on Linux
// (temporaryname.h), and each save first removes what killed saves of the
// same target left.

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

// Removes from folder the temporary files of the target named targetName
// that killed saves left: files, not folders or links, with a name that
// temporaryName() gives, in any letter case. A save holds its file open
// without sharing it until just before the rename, so the file of a save in
// progress cannot be deleted and stays; so does anything else that cannot be
// deleted.
void removeKilledSavesFiles(const QString &folder, const QString &targetName)
{
    const QString prefix = temporaryNamePrefix(targetName);
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileExW(nativePath(folder + u'/' + prefix + u'*').c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name.startsWith(prefix, Qt::CaseInsensitive) && endsAsTemporaryName(name, prefix.size())
            && !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            ::DeleteFileW(nativePath(folder + u'/' + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// Creates a hidden file that did not exist in folder, with a temporary name
// of targetName, open for writing and shared with no one; returns
// INVALID_HANDLE_VALUE with the reason on failure.
HANDLE createTemporaryFile(const QString &folder, const QString &targetName, QString *temporaryPath, QString *reason)
{
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const QString name = folder + u'/' + temporaryName(targetName);
        const HANDLE file = ::CreateFileW(nativePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            *temporaryPath = name;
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

// Writes every byte to file, flushes it to disk, and takes away its hidden
// attribute, which the target would otherwise get with the rename.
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
    FILE_BASIC_INFO shown = {};
    shown.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    if (!::FlushFileBuffers(file) || !::SetFileInformationByHandle(file, FileBasicInfo, &shown, sizeof shown)) {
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

    const QFileInfo targetInfo(target);
    removeKilledSavesFiles(targetInfo.absolutePath(), targetInfo.fileName());
    QString temporaryPath;
    const HANDLE file = createTemporaryFile(targetInfo.absolutePath(), targetInfo.fileName(), &temporaryPath, reason);
    if (file == INVALID_HANDLE_VALUE)
        return ReplaceResult::Failed;
    bool saved = writeToDisk(file, bytes, reason);
    if (!::CloseHandle(file) && saved) {
        *reason = lastErrorText();
        saved = false;
    }
    // The rename is on disk when MoveFileExW returns, so no folder flush is needed.
    if (saved && !::MoveFileExW(nativePath(temporaryPath).c_str(), nativePath(target).c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *reason = lastErrorText();
        saved = false;
    }
    if (!saved) {
        ::DeleteFileW(nativePath(temporaryPath).c_str());
        return ReplaceResult::Failed;
    }
    return ReplaceResult::Replaced;
}
