// The core's change of a ROM natively, as the web page makes it when a
// Download button is pressed (web/pagechange and the --show words of the
// changed ROM), for web_bench.py to set beside the same change in the page.
//   core_change ROM ROUNDS CHANGES
// Prints, as JSON, the median time of one change, in microseconds, for the
// ROM and for a BPS patch: ROUNDS rounds of CHANGES changes each.

#include "starters/romprofile.h"
#include "web/pagechange.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

double medianMicroseconds(ByteView rom, const RomProfile &profile, Download download, int rounds, int changes)
{
    const FieldTexts texts{"54", "A5", "15"}; // Pikachu, Rattata, Mew
    std::vector<double> times;
    std::size_t sizes = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < changes; ++i) {
            Bytes changed;
            sizes += downloadOf(rom, profile, texts, download, changed).size();
            sizes += profileOf(changed).recognised();
        }
        const std::chrono::duration<double, std::micro> taken = std::chrono::steady_clock::now() - start;
        times.push_back(taken.count() / changes);
    }
    std::sort(times.begin(), times.end());
    if (sizes == 0) // keeps the work from being left out
        std::puts("nothing was made");
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: core_change ROM ROUNDS CHANGES\n");
        return 2;
    }
    // The page's WebAssembly memory only grows: a change there reuses the
    // memory of the last. So that the native change does the same, and is
    // not timed handing a few MiB back to the system and faulting them in
    // again at the next, glibc keeps what is freed for the next allocation.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::ifstream file(argv[1], std::ios::binary);
    const Bytes rom{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const RomProfile profile = profileOf(rom);
    const int rounds = std::stoi(argv[2]);
    const int changes = std::stoi(argv[3]);
    std::printf("{\"rom\": %.1f, \"bps\": %.1f}\n", medianMicroseconds(rom, profile, Download::Rom, rounds, changes),
                medianMicroseconds(rom, profile, Download::BpsPatch, rounds, changes));
}
