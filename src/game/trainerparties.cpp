#include "game/trainerparties.h"

#include "game/codeshape.h"
#include "game/gametables.h"
#include "game/predefs.h"
#include "game/rombyte.h"

namespace {

// The start of the routine that reads a trainer's party: the class from the
// opponent's number (sub the first opponent number, F), doubled, indexes the
// class pointers (P); then as many parties are skipped as the trainer
// number (at N) says, less one.
constexpr CodeShape readTrainer{"D6 #F 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A A7 20 .. 18 .."};

// The predef that sets up the opponent of a battle: it keeps the opponent's
// number (from C) and jumps (J) to the battle's start, which soon calls the
// routine that reads the party (R, in bank K) after telling a trainer from
// a wild Pokémon by that number (sub O).
constexpr std::uint8_t opponentPredef = 0x2C;
constexpr CodeShape opponentSetUp{"FA @C EA .. .. EA .. .. 18 >J"};
constexpr CodeShape trainerPartyCall{"D6 #O DA .. .. EA .. .. CD .. .. 21 @R 06 #K CD"};
// How far into the battle's start that call is looked for, and how far into
// the routine its shape.
constexpr std::int64_t battleStartReach = 64;
constexpr std::int64_t readTrainerReach = 64;

constexpr std::uint8_t partyEnd = 0x00;
constexpr std::uint8_t levelPerPokemon = 0xFF;

std::optional<TrainerTables> tablesOf(ByteView rom, const ShapeMatch &code)
{
    const std::optional<std::int64_t> pointers = offsetSeenFrom(rom, bankOf(code.offset), code.word('P'));
    if (!pointers)
        return std::nullopt;
    return TrainerTables{code.offset, *pointers, code.byte('F'), code.word('N')};
}

// The routine's shape where the battle's start calls it.
std::optional<ShapeMatch> readTrainerOfBattleStart(ByteView rom, std::uint16_t predefDispatcher)
{
    const std::optional<std::int64_t> entry = predefEntry(rom, predefDispatcher, opponentPredef);
    const std::optional<PredefRoutine> named = entry ? predefRoutine(rom, *entry) : std::nullopt;
    const std::optional<std::int64_t> setUp = named ? offsetSeenFrom(rom, named->bank, named->address) : std::nullopt;
    const std::optional<ShapeMatch> opponent = setUp ? matchAt(rom, *setUp, opponentSetUp) : std::nullopt;
    if (!opponent)
        return std::nullopt;
    const std::int64_t battleStart = (*opponent)['J'];
    const std::optional<ShapeMatch> call
        = onlyMatch(matchesIn(rom, battleStart, battleStart + battleStartReach, trainerPartyCall));
    const std::optional<std::int64_t> routine
        = call ? offsetSeenFrom(rom, call->byte('K'), call->word('R')) : std::nullopt;
    return routine ? onlyMatch(matchesIn(rom, *routine, *routine + readTrainerReach, readTrainer)) : std::nullopt;
}

} // namespace

std::optional<TrainerTables> trainerTables(ByteView rom, std::optional<std::uint16_t> predefDispatcher)
{
    std::optional<ShapeMatch> code = predefDispatcher ? readTrainerOfBattleStart(rom, *predefDispatcher) : std::nullopt;
    if (!code)
        code = onlyMatch(matchesIn(rom, 0, sizeOf(rom), readTrainer));
    return code ? tablesOf(rom, *code) : std::nullopt;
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
