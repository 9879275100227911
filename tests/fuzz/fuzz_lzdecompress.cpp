// Decompresses the input as Gold, Silver and Crystal's compressed data,
// within an end and a most the first bytes give. The sanitizers catch a read
// out of bounds; the output must stay within the most, and data that
// decompresses must decompress the same with the end and the most raised,
// since nothing past its FF is read and nothing is written past its output.
//
// The first two bytes are the most output (high byte first), the next two
// the end, from the data's start.

#include "johto/lzdecompress.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const std::size_t most = std::size_t(input.word());
    const std::int64_t end = input.word();
    const QByteArray rest = input.rest();
    const Bytes rom(rest.begin(), rest.end());

    const std::optional<Bytes> output = lzDecompress(rom, 0, end, most);
    if (!output)
        return 0;
    check(output->size() <= most);
    check(lzDecompress(rom, 0, sizeOf(rom), most + 1) == output);
    return 0;
}
