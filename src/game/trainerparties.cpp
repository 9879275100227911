#include "game/trainerparties.h"

#include "game/codeshape.h"
#include "game/gametables.h"
#include "game/rombyte.h"

namespace {

// The start of the routine that reads a trainer's party: the class from the
// opponent's number (sub the first opponent number, F), doubled, indexes the
// class pointers (P); then as many parties are skipped as the trainer
// number (at N) says, less one.
constexpr CodeShape readTrainer{"D6 #F 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A A7 20 .. 18 .."};

constexpr std::uint8_t partyEnd = 0x00;
constexpr std::uint8_t levelPerPokemon = 0xFF;

} // namespace

std::optional<TrainerTables> trainerTables(ByteView rom)
{
    const std::optional<ShapeMatch> code = onlyMatch(matchesIn(rom, 0, sizeOf(rom), readTrainer));
    if (!code)
        return std::nullopt;
    const std::optional<std::int64_t> pointers = offsetSeenFrom(rom, bankOf(code->offset), code->word('P'));
    if (!pointers)
        return std::nullopt;
    return TrainerTables{code->offset, *pointers, code->byte('F'), code->word('N')};
}

std::optional<std::vector<std::int64_t>> partySpecies(ByteView rom, const TrainerTables &tables,
                                                       std::uint8_t opponent, int number)
{
    const std::int64_t classIndex = std::uint8_t(opponent - tables.firstOpponent);
    const std::optional<std::uint16_t> address = wordAt(rom, tables.classPointers + 2 * classIndex);
    if (!address)
        return std::nullopt;
    const std::optional<std::int64_t> start = offsetSeenFrom(rom, bankOf(tables.readTrainer), *address);
    if (!start)
        return std::nullopt;
    std::int64_t at = *start;
    const auto next = [&]() {
        const std::optional<std::uint8_t> byte = byteInBank(rom, bankOf(*start), at);
        ++at;
        return byte;
    };
    for (int skipped = 1; skipped < number;) {
        const std::optional<std::uint8_t> byte = next();
        if (!byte)
            return std::nullopt;
        skipped += *byte == partyEnd;
    }
    const std::optional<std::uint8_t> first = next();
    if (!first || *first == partyEnd)
        return std::nullopt;
    std::vector<std::int64_t> species;
    while (true) {
        if (*first == levelPerPokemon) {
            const std::optional<std::uint8_t> level = next();
            if (!level)
                return std::nullopt;
            if (*level == partyEnd)
                break;
        }
        const std::int64_t offset = at;
        const std::optional<std::uint8_t> one = next();
        if (!one)
            return std::nullopt;
        if (*one == partyEnd)
            break;
        species.push_back(offset);
    }
    if (species.empty())
        return std::nullopt;
    return species;
}
