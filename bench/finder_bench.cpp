// Measures finding where a ROM keeps its starters (findStarters, or for Gold,
// Silver and Crystal findJohtoStarters), beside the
// least any look at all of a ROM's bytes costs: their sum, which the change
// makes anyway for the header's global checksum. Rounds of each alternate.
// Prints the median time of each, in microseconds, and their ratio.
//
// usage: finder_bench [ROM] [rounds]
// Without a ROM, or with "-", it finds them in the test fixture's Red.

#include "game/romheader.h"
#include "johto/johtofinder.h"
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
    // The places the finder gives: Red and Blue's, or else Johto's balls and
    // the rival's members.
    const auto placesFound = [&]() -> std::optional<std::size_t> {
        if (const std::optional<FoundStarters> found = findStarters(bytes))
            return found->layout.places.size();
        if (const std::optional<JohtoLayout> johto = findJohtoStarters(bytes))
            return 4 * johto->balls.size() + johto->rival.size() + johto->opening.size();
        return std::nullopt;
    };
    const std::optional<std::size_t> found = placesFound();
    if (!found)
        fail(QStringLiteral("no starters found in %1").arg(romName));

    std::vector<double> finding;
    std::vector<double> summing;
    std::size_t places = 0;
    unsigned sums = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        places += placesFound().value_or(0);
        finding.push_back(timer.nsecsElapsed() / 1e3);
        timer.start();
        sums += globalChecksum(bytes);
        summing.push_back(timer.nsecsElapsed() / 1e3);
    }
    if (places != *found * std::size_t(rounds) || sums == 1) // keeps the work from being left out
        fail(QStringLiteral("the places were found differently"));
    const double find = median(finding);
    const double sum = median(summing);
    std::printf("%s (%lld bytes): %zu places found in %.1f us; the sum of its bytes %.1f us; ratio %.2f "
                "(medians of %d rounds)\n",
                qPrintable(romName == QLatin1String("-") ? QStringLiteral("the fixture's Red") : romName),
                static_cast<long long>(rom.size()), *found, find, sum, find / sum, rounds);
    return 0;
}
