#include "platform/filestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifndef Q_OS_WIN
#include <QSaveFile>
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
QString systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
#endif

QString notRegularFileText()
{
    return QStringLiteral("Not a regular file");
}

// Opens fileName for reading only if it is a regular file within limit.
bool openRegularFile(QFile &file, const QString &fileName, const SizeLimit &limit, QString *reason)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open() from waiting for a writer on a FIFO; the type
    // is then checked on the open descriptor, so nothing can swap the file
    // between the check and the read.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemErrorText(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = S_ISDIR(status.st_mode) ? QStringLiteral("Is a directory") : notRegularFileText();
        ::close(fd);
        return false;
    }
    if (status.st_size > limit.maxBytes) {
        *reason = limit.tooLargeReason;
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#else
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        *reason = info.isDir() ? QStringLiteral("Is a directory") : notRegularFileText();
        return false;
    }
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    if (file.size() > limit.maxBytes) {
        *reason = limit.tooLargeReason;
        file.close();
        return false;
    }
    return true;
#endif
}

#ifndef Q_OS_WIN // Windows saves with its own calls, in filestore_win.cpp.
// Pushes what the system holds of an open file down to the disk.
bool syncToDisk(QFileDevice &file, QString *reason)
{
    if (!file.flush()) {
        *reason = file.errorString();
        return false;
    }
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        *reason = systemErrorText(errno);
        return false;
    }
#endif
    // Elsewhere QSaveFile::commit() asks the system to flush before renaming.
    return true;
}

// Pushes the folder holding fileName down to the disk, so that a rename into
// it survives a power cut.
bool syncFolderToDisk(const QString &fileName, QString *reason)
{
#ifdef Q_OS_UNIX
    // A symbolic link was followed by the save: the real file's folder is
    // the one that changed.
    const QString folder = QFileInfo(QFileInfo(fileName).canonicalFilePath()).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemErrorText(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        *reason = systemErrorText(errno);
    ::close(fd);
    return synced;
#else
    // Other systems commit the rename with the file's own flush.
    Q_UNUSED(fileName);
    Q_UNUSED(reason);
    return true;
#endif
}
#endif

} // namespace

std::optional<QByteArray> readRegularFile(const QString &fileName, const SizeLimit &limit, QString *reason)
{
    QFile file;
    if (!openRegularFile(file, fileName, limit, reason))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

QString saveFailureText(ReplaceResult result, const QString &fileName, const QString &reason)
{
    if (result == ReplaceResult::FolderNotSynced)
        return QStringLiteral("Saved \"%1\", but could not make sure that it is on disk: %2. "
                              "If the computer loses power now, the file may go back to its old contents")
            .arg(QDir::toNativeSeparators(fileName), reason);
    return QStringLiteral("Could not save \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

#ifndef Q_OS_WIN
ReplaceResult replaceFile(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    // QSaveFile only asks whether *we* may write, which root always may.
    // A file whose owner may not write to it is read-only for everybody.
    const QFileInfo target(fileName);
    if (target.exists() && target.isFile() && !(target.permissions() & QFileDevice::WriteOwner)) {
        *reason = QStringLiteral("The file is read-only");
        return ReplaceResult::Failed;
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return ReplaceResult::Failed;
    }
    // The temporary file is removed when file goes out of scope uncommitted.
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        *reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                       : QStringLiteral("Could not write the whole file");
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
    if (!syncToDisk(file, reason)) {
        file.cancelWriting();
        return ReplaceResult::Failed;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return ReplaceResult::Failed;
    }
    if (!syncFolderToDisk(fileName, reason))
        return ReplaceResult::FolderNotSynced;
    return ReplaceResult::Replaced;
}
#endif
