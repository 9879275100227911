#include "platform/filestore.h"

#ifdef Q_OS_UNIX
#include "platform/systemerror.h"
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString notRegularFileText()
{
    return QStringLiteral("Not a regular file");
}

enum class OpenResult { Opened, Missing, Refused };

// Opens fileName for reading only if it is a regular file within limit.
// Missing means that nothing has that name; otherwise the reason for a
// failure is put in *reason.
OpenResult openRegularFile(QFile &file, const QString &fileName, const SizeLimit &limit, QString *reason)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open() from waiting for a writer on a FIFO; the type
    // is then checked on the open descriptor, so nothing can swap the file
    // between the check and the read.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        *reason = systemErrorText(error);
        return error == ENOENT ? OpenResult::Missing : OpenResult::Refused;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = S_ISDIR(status.st_mode) ? QStringLiteral("Is a directory") : notRegularFileText();
        ::close(fd);
        return OpenResult::Refused;
    }
    if (status.st_size > limit.maxBytes) {
        *reason = limit.tooLargeReason;
        ::close(fd);
        return OpenResult::Refused;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        ::close(fd);
        return OpenResult::Refused;
    }
    return OpenResult::Opened;
#else
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        *reason = info.isDir() ? QStringLiteral("Is a directory") : notRegularFileText();
        return OpenResult::Refused;
    }
    file.setFileName(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return QFileInfo::exists(fileName) ? OpenResult::Refused : OpenResult::Missing;
    }
    if (file.size() > limit.maxBytes) {
        *reason = limit.tooLargeReason;
        file.close();
        return OpenResult::Refused;
    }
    return OpenResult::Opened;
#endif
}

// Whether file, open at its start, holds exactly bytes and nothing after
// them. Reads a chunk at a time, so that no second copy of a large file is
// made, and stops at the first difference. A chunk is small enough for the
// allocator to hand out memory it has used before, without new pages.
FileMatch compareOpenFile(QFile &file, QByteArrayView bytes, QString *reason)
{
    if (file.size() != bytes.size())
        return FileMatch::Changed;
    static constexpr qsizetype chunkSize = 1 << 16;
    QByteArray chunk(std::min(chunkSize, bytes.size() + 1), Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        const qint64 got = file.read(chunk.data(), chunk.size());
        if (got < 0) {
            *reason = file.errorString();
            return FileMatch::Unreadable;
        }
        if (got == 0) // the end: the file may have shrunk since its size was taken
            return done == bytes.size() ? FileMatch::Same : FileMatch::Changed;
        if (got > bytes.size() - done || bytes.sliced(done, got) != QByteArrayView(chunk.constData(), got))
            return FileMatch::Changed;
        done += got;
    }
}

} // namespace

std::optional<Bytes> readRegularFile(const QString &fileName, const SizeLimit &limit, QString *reason)
{
    QFile file;
    if (openRegularFile(file, fileName, limit, reason) != OpenResult::Opened)
        return std::nullopt;
    // Straight into the bytes the core works on: a ROM is never copied to
    // get there. What another program adds meanwhile is read too.
    Bytes bytes(std::size_t(file.size()));
    const qint64 got = file.read(reinterpret_cast<char *>(bytes.data()), qint64(bytes.size()));
    const QByteArray more = got >= 0 ? file.readAll() : QByteArray();
    if (got < 0 || file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    bytes.resize(std::size_t(got));
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

FileMatch compareFile(const QString &fileName, QByteArrayView bytes, QString *reason)
{
    QFile file;
    switch (openRegularFile(file, fileName, {}, reason)) {
    case OpenResult::Opened:
        return compareOpenFile(file, bytes, reason);
    case OpenResult::Missing:
        return FileMatch::Missing;
    case OpenResult::Refused:
        break;
    }
    return FileMatch::Unreadable;
}

QString saveOverQuestion(FileMatch match, const QString &fileName)
{
    const QString name = QDir::toNativeSeparators(fileName);
    if (match == FileMatch::Missing)
        return QStringLiteral("\"%1\" was deleted or renamed by another program since Quenvale opened it. "
                              "Save the changed ROM under that name all the same?")
            .arg(name);
    return QStringLiteral("\"%1\" was changed by another program since Quenvale opened it; saving now loses "
                          "what that program wrote. Save over it all the same?")
        .arg(name);
}

QString saveFailureText(ReplaceResult result, const QString &fileName, const QString &reason)
{
    if (result == ReplaceResult::FolderNotSynced)
        return QStringLiteral("Saved \"%1\", but could not make sure that it is on disk: %2. "
                              "If the computer loses power now, the file may go back to its old contents")
            .arg(QDir::toNativeSeparators(fileName), reason);
    return QStringLiteral("Could not save \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}
