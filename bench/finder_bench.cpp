// Measures finding where a ROM keeps its starters (findStarters), beside the
// least any look at all of a ROM's bytes costs: their sum, which the change
// makes anyway for the header's global checksum. Rounds of each alternate.
// Prints the median time of each, in microseconds, and their ratio.
//
// usage: finder_bench [ROM] [rounds]
// Without a ROM, or with "-", it finds them in the test fixture's Red.

#include "game/romheader.h"
#include "platform/coreedge.h"
#include "starters/starterfinder.h"
#include "benchrom.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &what)
{
    benchFailure("finder_bench", what);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString romName = arguments.value(1, QStringLiteral("-"));
    const int rounds = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 1001;

    const QByteArray rom = benchRom("finder_bench", romName);
    const ByteView bytes = byteView(rom);
    const std::optional<FoundStarters> found = findStarters(bytes);
    if (!found)
        fail(QStringLiteral("no starters found in %1").arg(romName));

    std::vector<double> finding;
    std::vector<double> summing;
    std::size_t places = 0;
    unsigned sums = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        places += findStarters(bytes)->layout.places.size();
        finding.push_back(timer.nsecsElapsed() / 1e3);
        timer.start();
        sums += globalChecksum(bytes);
        summing.push_back(timer.nsecsElapsed() / 1e3);
    }
    if (places != found->layout.places.size() * std::size_t(rounds) || sums == 1) // keeps the work from being left out
        fail(QStringLiteral("the places were found differently"));
    const double find = median(finding);
    const double sum = median(summing);
    std::printf("%s (%lld bytes): %zu places found in %.1f us; the sum of its bytes %.1f us; ratio %.2f "
                "(medians of %d rounds)\n",
                qPrintable(romName == QLatin1String("-") ? QStringLiteral("the fixture's Red") : romName),
                static_cast<long long>(rom.size()), found->layout.places.size(), find, sum, find / sum, rounds);
    return 0;
}
