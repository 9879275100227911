#include "game/predefs.h"

#include "game/codeshape.h"
#include "game/rombyte.h"

#include <array>

namespace {

// The dispatcher: it keeps the number and the bank it was called from,
// switches to the bank of the routine that reads the table (B) and calls it
// (G).
constexpr CodeShape predefDispatcher{"EA .. .. F0 .. EA .. .. F5 3E #B E0 .. EA .. .. CD @G"};
// That routine keeps the registers and reads the table (T): at the number
// tripled, or, in builds that take more than 127 predefs, at the number
// added three times in a register pair.
// The longer is tried first, as the shorter would take its ld hl, 0.
constexpr std::array<CodeShape, 2> predefTableReaders{{
    {"7C EA .. .. 7D EA .. .. 21 .. .. 7A 22 7B 22 78 22 71 21 00 00 16 00 FA .. .. 5F 19 19 19 54 5D 21 @T"},
    {"7C EA .. .. 7D EA .. .. 21 .. .. 7A 22 7B 22 78 22 71 21 @T"},
}};

std::optional<ShapeMatch> predefTableReaderAt(ByteView rom, std::int64_t offset)
{
    for (const CodeShape &shape : predefTableReaders) {
        if (std::optional<ShapeMatch> reader = matchAt(rom, offset, shape))
            return reader;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> predefEntry(ByteView rom, std::uint16_t dispatcher, std::uint8_t number)
{
    const std::optional<std::int64_t> dispatcherOffset = offsetSeenFrom(rom, 0, dispatcher);
    if (!dispatcherOffset)
        return std::nullopt;
    const std::optional<ShapeMatch> call = matchAt(rom, *dispatcherOffset, predefDispatcher);
    if (!call)
        return std::nullopt;
    const int bank = call->byte('B');
    const std::optional<std::int64_t> readerOffset = offsetSeenFrom(rom, bank, call->word('G'));
    const std::optional<ShapeMatch> reader
        = readerOffset ? predefTableReaderAt(rom, *readerOffset) : std::nullopt;
    const std::optional<std::int64_t> table = reader ? offsetSeenFrom(rom, bank, reader->word('T')) : std::nullopt;
    if (!table)
        return std::nullopt;
    const std::int64_t entry = *table + predefEntryLength * std::int64_t(number);
    if (entry + predefEntryLength > sizeOf(rom))
        return std::nullopt;
    return entry;
}

std::optional<PredefRoutine> predefRoutine(ByteView rom, std::int64_t entry)
{
    const std::optional<std::uint8_t> bank = byteAt(rom, entry);
    const std::optional<std::uint16_t> address = wordAt(rom, entry + 1);
    if (!bank || !address)
        return std::nullopt;
    return PredefRoutine{*bank, *address};
}
