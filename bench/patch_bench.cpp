// Measures a whole starter change (load, five stages, save) against the least
// any safe save can cost: reading the same file and writing a copy of it,
// flushed to disk. Prints the medians and their ratio for a 1 MiB and an 8 MiB
// ROM laid out as Red is.
//
// usage: patch_bench [repetitions] [folder]

#include "romfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

double medianMilliseconds(int repetitions, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "patch_bench: %s\n", qPrintable(what));
    std::exit(1);
}

void patchRom(const QString &path)
{
    QString why;
    if (!patchRomFile(path, FieldTexts{"B0", "99", "B1"}, &why))
        fail(why);
}

void copyFlushed(const QString &from, const QString &to)
{
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot copy %1").arg(from));
    const QByteArray bytes = source.readAll();
    if (target.write(bytes) != bytes.size() || !target.flush())
        fail(target.errorString());
#ifdef Q_OS_UNIX
    if (::fsync(target.handle()) != 0)
        fail(QStringLiteral("fsync failed"));
#endif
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

    std::printf("%-6s %14s %14s %7s\n", "ROM", "patch (ms)", "copy (ms)", "ratio");
    for (const qint64 size : {qint64(1) << 20, qint64(8) << 20}) {
        const QString rom = dir.filePath(QStringLiteral("rom.gb"));
        const QString copy = dir.filePath(QStringLiteral("copy.gb"));
        if (!writeFile(rom, retailRom(GameVersion::Red, size)))
            fail(QStringLiteral("cannot write %1").arg(rom));

        const double patch = medianMilliseconds(repetitions, [&] { patchRom(rom); });
        const double plain = medianMilliseconds(repetitions, [&] { copyFlushed(rom, copy); });
        std::printf("%3lld MiB %14.3f %14.3f %7.2f\n", size >> 20, patch, plain, patch / plain);
    }
    return 0;
}
