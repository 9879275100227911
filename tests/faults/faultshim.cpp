// Injects file system faults into a process, for the fault tests. Loaded
// with LD_PRELOAD; QUENVALE_FAULT names the faults, separated by commas, and
// QUENVALE_FAULT_DIR the folder whose files they strike (files elsewhere work
// as usual):
//   write-enospc   every write fails: the disk is full
//   write-partial  the first write stores half of its bytes, then the disk is full
//   fsync-eio      flushing a file to disk fails
//   rename-eio     renaming a file into the folder fails
//   link-eio       giving a file a name in the folder fails
//   dirsync-eio    flushing the folder itself to disk fails
//   no-unnamed-files  the folder's file system has no unnamed files (O_TMPFILE)
// When QUENVALE_FAULT_LOG names a file, each write, flush and rename in the
// folder is also noted there, one line each ("write", "fsync file", "fsync
// folder", "rename", and "link" for a name given to a file), so that
// a test can see their order.

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool faultIs(const char *name)
{
    const std::size_t length = std::strlen(name);
    for (const char *fault = std::getenv("QUENVALE_FAULT"); fault; fault = std::strchr(fault, ',')) {
        fault += *fault == ',';
        if (std::strncmp(fault, name, length) == 0 && (fault[length] == ',' || fault[length] == '\0'))
            return true;
    }
    return false;
}

bool inFaultDir(const char *path)
{
    const char *dir = std::getenv("QUENVALE_FAULT_DIR");
    return dir && path && std::strncmp(path, dir, std::strlen(dir)) == 0;
}

// Whether the calls on descriptors are looked at: when they are logged or
// one of faults is asked for. Otherwise the shim makes no calls of its own
// around them, so that a trace of the program shows only the program's.
bool watchingDescriptors(std::initializer_list<const char *> faults)
{
    return std::getenv("QUENVALE_FAULT_LOG") || std::any_of(faults.begin(), faults.end(), faultIs);
}

bool fdInFaultDir(int fd)
{
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return inFaultDir(target);
}

template <class Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

int fail(int error)
{
    errno = error;
    return -1;
}

bool isFolder(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Appends what to the call log, when there is one.
void note(const char *what)
{
    const char *log = std::getenv("QUENVALE_FAULT_LOG");
    if (!log)
        return;
    const int saved = errno;
    if (FILE *file = std::fopen(log, "a")) {
        std::fprintf(file, "%s\n", what);
        std::fclose(file);
    }
    errno = saved;
}

int syncFault(int fd)
{
    if (!watchingDescriptors({"fsync-eio", "dirsync-eio"}) || !fdInFaultDir(fd))
        return 0;
    const bool folder = isFolder(fd);
    note(folder ? "fsync folder" : "fsync file");
    if (folder ? faultIs("dirsync-eio") : faultIs("fsync-eio"))
        return fail(EIO);
    return 0;
}

// Opens path with flags and, where they create a file, mode, as the next
// open function would, unless the folder's file system has no unnamed files.
template <class Open>
int openFault(Open realOpen, const char *path, int flags, va_list arguments)
{
    const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
    const mode_t mode = (flags & O_CREAT) || unnamed ? mode_t(va_arg(arguments, int)) : 0;
    if (unnamed && inFaultDir(path) && faultIs("no-unnamed-files"))
        return fail(EOPNOTSUPP);
    return realOpen(path, flags, mode);
}

int renameFault(const char *to)
{
    if (!inFaultDir(to))
        return 0;
    note("rename");
    return faultIs("rename-eio") ? fail(EIO) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    static const auto realOpen = next<int (*)(const char *, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openFault(realOpen, path, flags, arguments);
    va_end(arguments);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    static const auto realOpen64 = next<int (*)(const char *, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const int fd = openFault(realOpen64, path, flags, arguments);
    va_end(arguments);
    return fd;
}

ssize_t write(int fd, const void *data, size_t count)
{
    static const auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    static bool diskFull = false;
    if (count == 0 || !watchingDescriptors({"write-enospc", "write-partial"}) || !fdInFaultDir(fd))
        return realWrite(fd, data, count);
    note("write");
    if (faultIs("write-enospc") || faultIs("write-partial")) {
        if (faultIs("write-enospc") || diskFull)
            return fail(ENOSPC);
        diskFull = true;
        return realWrite(fd, data, count / 2);
    }
    return realWrite(fd, data, count);
}

int fsync(int fd)
{
    static const auto realFsync = next<int (*)(int)>("fsync");
    return syncFault(fd) != 0 ? -1 : realFsync(fd);
}

int fdatasync(int fd)
{
    static const auto realFdatasync = next<int (*)(int)>("fdatasync");
    return syncFault(fd) != 0 ? -1 : realFdatasync(fd);
}

int rename(const char *from, const char *to)
{
    static const auto realRename = next<int (*)(const char *, const char *)>("rename");
    return renameFault(to) != 0 ? -1 : realRename(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto realRenameat = next<int (*)(int, const char *, int, const char *)>("renameat");
    return renameFault(to) != 0 ? -1 : realRenameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto realRenameat2 = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return renameFault(to) != 0 ? -1 : realRenameat2(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    static const auto realLinkat = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    if (inFaultDir(to)) {
        note("link");
        if (faultIs("link-eio"))
            return fail(EIO);
    }
    return realLinkat(fromDir, from, toDir, to, flags);
}

} // extern "C"
