// Saving on Linux: the new image goes to a temporary file beside the
// target, which is flushed to disk and renamed over the target; the folder
// is flushed after the rename.

#include "platform/filestore.h"
#include "platform/systemerror.h"
#include "platform/temporaryname.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file that a save replaces: the real file behind a symbolic link.
QString realTarget(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return info.canonicalFilePath();
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

// Creates a file that did not exist beside target, named "<target>.XXXXXX",
// open for writing with the permissions a new file gets; returns -1 with the
// reason on failure.
int createTemporaryFile(const QString &target, QString *temporaryName, QString *reason)
{
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        const QString name = temporarySiblingName(target);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *temporaryName = name;
            return fd;
        }
        if (errno != EEXIST) {
            *reason = systemErrorText(errno);
            return -1;
        }
    }
    *reason = noTemporaryNameText();
    return -1;
}

bool writeAll(int fd, QByteArrayView bytes, QString *reason)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            *reason = systemErrorText(errno);
            return false;
        }
        if (written == 0) {
            *reason = QStringLiteral("Could not write the whole file");
            return false;
        }
        done += written;
    }
    return true;
}

// Fills the temporary file fd with bytes, gives it mode unless the target is
// new, flushes it to disk and closes it. fd is closed whatever happens.
bool fillTemporaryFile(int fd, QByteArrayView bytes, std::optional<mode_t> mode, QString *reason)
{
    bool filled = writeAll(fd, bytes, reason);
    if (filled && mode && ::fchmod(fd, *mode) != 0) {
        *reason = systemErrorText(errno);
        filled = false;
    }
    if (filled && ::fsync(fd) != 0) {
        *reason = systemErrorText(errno);
        filled = false;
    }
    if (::close(fd) != 0 && filled) {
        *reason = systemErrorText(errno);
        filled = false;
    }
    return filled;
}

// Pushes a folder down to the disk, so that a rename into it survives a
// power cut.
bool syncFolderToDisk(const QString &folder, QString *reason)
{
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
}

} // namespace

ReplaceResult replaceFile(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    const QString target = realTarget(fileName);
    const QByteArray targetPath = QFile::encodeName(target);
    std::optional<mode_t> mode;
    struct stat status {};
    if (::stat(targetPath.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            *reason = systemErrorText(EISDIR);
            return ReplaceResult::Failed;
        }
        // Root may write to any file; one whose owner may not is read-only
        // for everybody.
        if (S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR)) {
            *reason = QStringLiteral("The file is read-only");
            return ReplaceResult::Failed;
        }
        mode = status.st_mode & 07777;
    }

    QString temporaryName;
    const int fd = createTemporaryFile(target, &temporaryName, reason);
    if (fd < 0)
        return ReplaceResult::Failed;
    const QByteArray temporaryPath = QFile::encodeName(temporaryName);
    if (!fillTemporaryFile(fd, bytes, mode, reason)) {
        ::unlink(temporaryPath.constData());
        return ReplaceResult::Failed;
    }
    if (::rename(temporaryPath.constData(), targetPath.constData()) != 0) {
        *reason = systemErrorText(errno);
        ::unlink(temporaryPath.constData());
        return ReplaceResult::Failed;
    }
    if (!syncFolderToDisk(QFileInfo(target).absolutePath(), reason))
        return ReplaceResult::FolderNotSynced;
    return ReplaceResult::Replaced;
}
