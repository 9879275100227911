/*
 * Looks up names by walking a list from its first entry, as names vary in length, and move powers
 * by direct offset into fixed-size entries.
 */
#include "johto/johtowords.h"

#include "game/rombyte.h"
#include "johto/johtotables.h"

using namespace johto;

namespace {

std::optional<Bytes> nthName(ByteView rom, std::int64_t list, std::uint8_t number)
{
    if (number == 0)
        return std::nullopt;
    const int bank = bankOf(list);
    std::int64_t at = list;
    for (int skipped = 1;; ++skipped) {
        Bytes name;
        for (;;) {
            const std::optional<std::uint8_t> byte = byteInBank(rom, bank, at++);
            // Tested before the byte is stored, so twelve characters and their end pass, while a
            // thirteenth fails the lookup, even in a name that is only skipped.
            if (!byte || name.size() > std::size_t(longestName))
                return std::nullopt;
            if (*byte == textEnd)
                break;
            name.push_back(*byte);
        }
        if (skipped == number)
            return name.empty() ? std::nullopt : std::optional<Bytes>(std::move(name));
    }
}

} // namespace

std::optional<Bytes> johtoMoveName(ByteView rom, const JohtoWordTables &words, std::uint8_t move)
{
    return nthName(rom, words.moveNames, move);
}

std::optional<Bytes> johtoItemName(ByteView rom, const JohtoWordTables &words, std::uint8_t item)
{
    return nthName(rom, words.itemNames, item);
}

std::optional<std::uint8_t> johtoMovePower(ByteView rom, const JohtoWordTables &words, std::uint8_t move)
{
    if (move == 0)
        return std::nullopt;
    // Move 3's power is 2 * 7 + 2 = 16 bytes past the table's start.
    return byteInBank(rom, bankOf(words.moves), words.moves + std::int64_t(move - 1) * moveSize + movePowerField);
}
