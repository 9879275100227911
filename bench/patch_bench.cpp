// Measures a whole starter change (load, five stages, the check that the file
// still holds what was loaded, save) against the least a durable atomic
// replace of the same file can cost, written here as plainly as it can be:
// read the file, write it to a temporary file in its folder, flush that,
// rename it over the target and flush the folder. The two run in
// alternation, in the same folder, so that the disk's moods fall on both
// alike. Prints the medians and their ratio for a 1 MiB and an 8 MiB ROM laid
// out as Red is, and the ratios' spread over the rounds.
//
// usage: patch_bench [repetitions] [folder]

#include "benchrom.h"
#include "romfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &what)
{
    benchFailure("patch_bench", what);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void changeRom(const QString &path)
{
    QString why;
    if (!patchRomFile(path, FieldTexts{"B0", "99", "B1"}, &why))
        fail(why);
}

void check(bool done, const char *what)
{
    if (!done)
        fail(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))));
}

// The yardstick: the least that replacing `to` with the contents of `from`
// durably and atomically takes.
void durableReplace(const QByteArray &from, const QByteArray &temporary, const QByteArray &to, const QByteArray &folder)
{
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    check(source >= 0, "open");
    struct stat status {};
    check(::fstat(source, &status) == 0, "fstat");
    std::vector<char> bytes(std::size_t(status.st_size));
    check(::read(source, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "read");
    ::close(source);

    const int target = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    check(target >= 0, "open");
    check(::write(target, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write");
    check(::fsync(target) == 0, "fsync");
    check(::close(target) == 0, "close");
    check(::rename(temporary.constData(), to.constData()) == 0, "rename");
    const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(directory >= 0, "open");
    check(::fsync(directory) == 0, "fsync");
    ::close(directory);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int repetitions = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 21;
    QTemporaryDir dir(arguments.size() > 2 ? arguments[2] + QStringLiteral("/patch_bench-XXXXXX") : QString());
    if (!dir.isValid())
        fail(QStringLiteral("cannot make a temporary folder"));
    const QByteArray folder = QFile::encodeName(dir.path());

    std::printf("%-6s %14s %14s %7s %15s\n", "ROM", "change (ms)", "replace (ms)", "ratio", "middle rounds");
    for (const qint64 size : {qint64(1) << 20, qint64(8) << 20}) {
        const QString rom = dir.filePath(QStringLiteral("rom.gb"));
        if (!writeFile(rom, retailRom(GameVersion::Red, size)) || !writeFile(dir.filePath("copy.gb"), QByteArray()))
            fail(QStringLiteral("cannot write %1").arg(rom));

        std::vector<double> change;
        std::vector<double> replace;
        std::vector<double> ratios;
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            changeRom(rom);
            change.push_back(timer.nsecsElapsed() / 1e6);
            timer.start();
            durableReplace(QFile::encodeName(rom), folder + "/copy.gb.new", folder + "/copy.gb", folder);
            replace.push_back(timer.nsecsElapsed() / 1e6);
            ratios.push_back(change.back() / replace.back());
        }
        std::sort(ratios.begin(), ratios.end());
        const double changeMedian = median(change);
        const double replaceMedian = median(replace);
        std::printf("%3lld MiB %14.3f %14.3f %7.2f %7.2f to %4.2f\n", size >> 20, changeMedian, replaceMedian,
                    changeMedian / replaceMedian, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
    }
    return 0;
}
