// Saving on Linux. The new image is written to a file in the target's folder
// that has no name yet (O_TMPFILE), flushed to disk, and given its temporary
// name just before it is renamed over the target; the folder is flushed after
// the rename. A save killed before the name is given leaves nothing: the
// system drops an unnamed file with its process. Where the file system has no
// unnamed files, the file is named from the start. Either way, each save
// first removes what killed saves of the same target left
// (temporaryname.h).

#include "platform/filestore.h"
#include "platform/systemerror.h"
#include "platform/temporaryname.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The file that a save replaces: the real file behind a symbolic link.
QString realTarget(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists())
        return info.canonicalFilePath();
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

// Removes from folder the temporary files of the target named targetName
// that killed saves left: regular files with a name that temporaryName()
// gives, which no save holds locked (a save locks its file until it has
// replaced the target; a killed process holds no lock). Nothing else is
// touched, a symbolic link is not followed, and what cannot be removed
// stays.
void removeKilledSavesFiles(const QByteArray &folder, const QByteArray &targetName)
{
    DIR *const dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const QByteArray prefix = temporaryNamePrefix(targetName);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArrayView name(static_cast<const char *>(entry->d_name)); // to its zero, not the whole array
        if (!name.startsWith(prefix) || !endsAsTemporaryName(name, prefix.size()))
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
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

// The file a save writes the new image to, in the target's folder: unnamed
// until name() where the file system allows it, named from the start where
// not. It stays locked from its creation until it is closed, once it has
// replaced the target, so that another save's clean-up leaves it alone; the
// image is on disk by then, so closing has nothing left to report. Should the
// save fail, its temporary name is removed.
class NewImageFile
{
public:
    NewImageFile(QByteArray folder, QByteArray targetName)
        : m_folder(std::move(folder)), m_targetName(std::move(targetName))
    {
    }
    ~NewImageFile()
    {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NewImageFile(const NewImageFile &) = delete;
    NewImageFile &operator=(const NewImageFile &) = delete;

    // Opens the file for writing, with the permissions a new file gets, and
    // locks it. A file system that has no locks leaves it without one:
    // another save of the same target may then remove it, and this save fails.
    bool create(QString *reason)
    {
        switch (createUnnamed(reason)) {
        case Unnamed::Created:
            break;
        case Unnamed::Unsupported:
            if (!createNamed(reason))
                return false;
            break;
        case Unnamed::Failed:
            return false;
        }
        ::flock(m_fd, LOCK_EX);
        return true;
    }

    // Writes every byte, gives the file mode unless the target is new, and
    // flushes it to disk.
    bool fill(QByteArrayView bytes, std::optional<mode_t> mode, QString *reason)
    {
        if (!writeAll(m_fd, bytes, reason))
            return false;
        if ((mode && ::fchmod(m_fd, *mode) != 0) || ::fsync(m_fd) != 0) {
            *reason = systemErrorText(errno);
            return false;
        }
        return true;
    }

    // Gives an unnamed file its temporary name.
    bool name(QString *reason)
    {
        if (!m_path.isEmpty())
            return true;
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
            const QByteArray path = temporaryPath();
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST) {
                *reason = systemErrorText(errno);
                return false;
            }
        }
        *reason = noTemporaryNameText();
        return false;
    }

    bool renameOver(const QByteArray &target, QString *reason)
    {
        if (::rename(m_path.constData(), target.constData()) != 0) {
            *reason = systemErrorText(errno);
            return false;
        }
        m_path.clear();
        return true;
    }

private:
    QByteArray temporaryPath() const { return m_folder + '/' + temporaryName(m_targetName); }

    enum class Unnamed { Created, Unsupported, Failed };

    // Opens an unnamed file in the folder. Unsupported where the file system
    // or the system has none, or there is no /proc to name it through.
    Unnamed createUnnamed(QString *reason)
    {
#ifdef O_TMPFILE
        static const bool procMounted = ::access("/proc/self/fd", F_OK) == 0;
        if (!procMounted)
            return Unnamed::Unsupported;
        m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return Unnamed::Created;
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return Unnamed::Unsupported;
        *reason = systemErrorText(errno);
        return Unnamed::Failed;
#else
        Q_UNUSED(reason);
        return Unnamed::Unsupported;
#endif
    }

    bool createNamed(QString *reason)
    {
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
            const QByteArray path = temporaryPath();
            m_fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST) {
                *reason = systemErrorText(errno);
                return false;
            }
        }
        *reason = noTemporaryNameText();
        return false;
    }

    QByteArray m_folder;
    QByteArray m_targetName;
    int m_fd = -1;
    QByteArray m_path; // the file's temporary name, while it has one
};

// Pushes a folder down to the disk, so that a rename into it survives a
// power cut.
bool syncFolderToDisk(const QByteArray &folder, QString *reason)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    const QByteArray target = QFile::encodeName(realTarget(fileName));
    std::optional<mode_t> mode;
    struct stat status {};
    if (::stat(target.constData(), &status) == 0) {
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

    // The target's path is absolute, so its folder is what comes before its last slash.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray targetName = target.mid(slash + 1);
    removeKilledSavesFiles(folder, targetName);
    {
        NewImageFile image(folder, targetName);
        if (!image.create(reason) || !image.fill(bytes, mode, reason) || !image.name(reason)
            || !image.renameOver(target, reason))
            return ReplaceResult::Failed;
    }
    if (!syncFolderToDisk(folder, reason))
        return ReplaceResult::FolderNotSynced;
    return ReplaceResult::Replaced;
}
