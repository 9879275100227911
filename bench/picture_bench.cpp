// Measures decompressing the front pictures of all 151 Pokémon of a ROM (all
// 251 of a Gold, Silver or Crystal), as the chooser does one at a time when
// it first shows each, placed in their frames and with their palettes.
// Prints how many pictures it read and the median time of reading all of
// them, and of one.
//
// usage: picture_bench [ROM] [repetitions]
// Without a ROM, or with "-", it reads the test fixture's pictures.

#include "game/frontpicture.h"
#include "game/speciessearch.h"
#include "johto/johtofinder.h"
#include "johto/johtopicture.h"
#include "johto/johtospecies.h"
#include "platform/coreedge.h"
#include "benchrom.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &what)
{
    benchFailure("picture_bench", what);
}

// Reads every picture once; returns how many could be read.
int readAll(const QByteArray &rom, const std::optional<JohtoLayout> &johto)
{
    int read = 0;
    if (johto) {
        for (int species = 1; species <= 0xFB; ++species) {
            if (johto->pictures && johtoFrontPicture(byteView(rom), johto->tables, *johto->pictures, std::uint8_t(species)))
                ++read;
        }
        return read;
    }
    const GameTables tables = findGameTables(byteView(rom));
    for (const Pokemon &pokemon : pokedex()) {
        if (frontPicture(byteView(rom), tables, pokemon.index))
            ++read;
    }
    return read;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString romName = arguments.value(1, QStringLiteral("-"));
    const int repetitions = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 201;

    const QByteArray rom = benchRom("picture_bench", romName);

    const std::optional<JohtoLayout> johto = findJohtoStarters(byteView(rom));
    const long long count = johto ? 0xFB : static_cast<long long>(pokedex().size());
    const int read = readAll(rom, johto);
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (readAll(rom, johto) != read)
            fail(QStringLiteral("the pictures read differently"));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%s: %d of %lld pictures read; all of them %.3f ms, one %.1f us (median of %d)\n",
                qPrintable(romName == QLatin1String("-") ? QStringLiteral("the fixture") : romName), read, count, median,
                median * 1000 / double(count), repetitions);
    return 0;
}
