#ifndef QUENVALE_BENCH_BENCHROM_H
#define QUENVALE_BENCH_BENCHROM_H

#include "romfixture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

// Ends a benchmark that cannot go on, saying why.
[[noreturn]] inline void benchFailure(const char *bench, const QString &why)
{
    std::fprintf(stderr, "%s: %s\n", bench, qPrintable(why));
    std::exit(1);
}

// The ROM a benchmark measures: the file of that name, or for "-" the test
// fixture's Red.
inline QByteArray benchRom(const char *bench, const QString &name)
{
    if (name == QLatin1String("-"))
        return retailRom();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        benchFailure(bench, QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    return file.readAll();
}

#endif
