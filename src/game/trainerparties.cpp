#include "game/trainerparties.h"

#include "game/codeshape.h"
#include "game/gametables.h"
#include "game/predefs.h"
#include "game/rombyte.h"

#include <array>

namespace {

// The start of the routine that reads a trainer's party: the class, from
// the opponent's number (sub the first opponent number, F) or from a
// variable the battle's start set to the opponent's number less the last
// number before the trainers' (dec a), doubled, indexes the class pointers
// (P); then as many parties are skipped as the trainer number (at N) says,
// less one, by the byte that ends a party; in builds that name trainers,
// the name is read next and then the kind of party.
struct ReadTrainerShape
{
    CodeShape shape;
    bool classFromItsVariable;
    PartyFormat format;
};
constexpr std::array<ReadTrainerShape, 4> readTrainerShapes{{
    {{"D6 #F 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A A7 20 .. 18 .."}, false, PartyFormat::Game},
    {{"3D 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A A7 20 .. 18 .."}, true, PartyFormat::Game},
    {{"D6 #F 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A FE FF 20 .. 18 .. CD .. .. 2A FE 00 28 .. FE 01 28"},
     false, PartyFormat::Named},
    {{"3D 87 21 @P 4F 06 00 09 2A 66 6F FA @N 47 05 28 .. 2A FE FF 20 .. 18 .. CD .. .. 2A FE 00 28 .. FE 01 28"},
     true, PartyFormat::Named},
}};

// The predef that sets up the opponent of a battle: it keeps the opponent's
// number (from C) and jumps (J) to the battle's start, which soon calls the
// routine that reads the party (R, in bank K) after telling a trainer from
// a wild Pokémon by that number (sub O, the last number before the
// trainers'), or after telling them apart by a flag of its own.
constexpr std::uint8_t opponentPredef = 0x2C;
constexpr CodeShape opponentSetUp{"FA @C EA .. .. EA .. .. 18 >J"};
constexpr std::array<CodeShape, 2> trainerPartyCalls{{
    {"D6 #O DA .. .. EA .. .. CD .. .. 21 @R 06 #K CD"},
    {"D6 #O EA .. .. CD .. .. 21 @R 06 #K CD"},
}};

// The one call of the routine from offset from up to offset to, in either
// shape.
std::optional<ShapeMatch> trainerPartyCall(ByteView rom, std::int64_t from, std::int64_t to)
{
    std::vector<ShapeMatch> calls;
    for (const CodeShape &shape : trainerPartyCalls) {
        const std::vector<ShapeMatch> matches = matchesIn(rom, from, to, shape);
        calls.insert(calls.end(), matches.begin(), matches.end());
    }
    return onlyMatch(calls);
}
// How far into the battle's start that call is looked for, and how far into
// the routine its shape.
constexpr std::int64_t battleStartReach = 64;
constexpr std::int64_t readTrainerReach = 64;

// The bytes of a party.
constexpr std::uint8_t gamePartyEnd = 0x00;
constexpr std::uint8_t namedPartyEnd = 0xFF;
constexpr std::uint8_t levelPerPokemon = 0xFF;
constexpr std::uint8_t nameEndByte = 0x50;
constexpr std::uint8_t namedLevels = 0x00;
constexpr std::uint8_t namedMoves = 0x01;
constexpr int movesPerPokemon = 4;
constexpr std::uint8_t highestLevel = 100;
constexpr std::size_t largestParty = 6;

// The routine's shape at offset at (or from it up to reach bytes on), with
// the number before the trainers' that the battle's start gave, if any.
std::optional<TrainerTables> tablesAt(ByteView rom, std::int64_t from, std::int64_t to,
                                      std::optional<std::uint8_t> beforeTrainers)
{
    std::optional<TrainerTables> found;
    for (const ReadTrainerShape &shape : readTrainerShapes) {
        const std::optional<ShapeMatch> code = onlyMatch(matchesIn(rom, from, to, shape.shape));
        if (!code || (shape.classFromItsVariable && !beforeTrainers))
            continue;
        const std::optional<std::int64_t> pointers = offsetSeenFrom(rom, bankOf(code->offset), code->word('P'));
        if (!pointers || found)
            return std::nullopt;
        const std::uint8_t first = shape.classFromItsVariable ? std::uint8_t(*beforeTrainers + 1) : code->byte('F');
        found = TrainerTables{code->offset, *pointers, first, code->word('N'), shape.format};
    }
    return found;
}

// The routine's shape where the battle's start calls it.
std::optional<TrainerTables> tablesOfBattleStart(ByteView rom, std::uint16_t predefDispatcher)
{
    const std::optional<std::int64_t> entry = predefEntry(rom, predefDispatcher, opponentPredef);
    const std::optional<PredefRoutine> named = entry ? predefRoutine(rom, *entry) : std::nullopt;
    const std::optional<std::int64_t> setUp = named ? offsetSeenFrom(rom, named->bank, named->address) : std::nullopt;
    const std::optional<ShapeMatch> opponent = setUp ? matchAt(rom, *setUp, opponentSetUp) : std::nullopt;
    if (!opponent)
        return std::nullopt;
    const std::int64_t battleStart = (*opponent)['J'];
    const std::optional<ShapeMatch> call = trainerPartyCall(rom, battleStart, battleStart + battleStartReach);
    const std::optional<std::int64_t> routine
        = call ? offsetSeenFrom(rom, call->byte('K'), call->word('R')) : std::nullopt;
    return routine ? tablesAt(rom, *routine, *routine + readTrainerReach, call->byte('O')) : std::nullopt;
}

// Where the parties of an opponent's class start.
std::optional<std::int64_t> classStart(ByteView rom, const TrainerTables &tables, std::uint8_t opponent)
{
    const std::int64_t classIndex = std::uint8_t(opponent - tables.firstOpponent);
    const std::optional<std::uint16_t> address = wordAt(rom, tables.classPointers + 2 * classIndex);
    return address ? offsetSeenFrom(rom, bankOf(tables.readTrainer), *address) : std::nullopt;
}

// The party at offset at, as its Pokémon, and where the next
// starts; nothing when it is not whole within its bank or a level is out of
// the format.
struct Party
{
    std::vector<PartyMember> members;
    std::int64_t end;
};

class PartyReader
{
public:
    PartyReader(ByteView rom, std::int64_t at) : m_rom(rom), m_bank(bankOf(at)), m_at(at) {}

    std::optional<Party> read(PartyFormat format)
    {
        const bool whole = format == PartyFormat::Game ? readGameParty() : readNamedParty();
        if (!whole || m_party.members.empty() || !m_ended)
            return std::nullopt;
        m_party.end = m_at;
        return m_party;
    }

private:
    std::optional<std::uint8_t> next() { return byteInBank(m_rom, m_bank, m_at++); }

    static bool isLevel(std::optional<std::uint8_t> level) { return level && *level >= 1 && *level <= highestLevel; }

    bool readGameParty()
    {
        const std::optional<std::uint8_t> first = next();
        if (!first || (*first != levelPerPokemon && !isLevel(first)))
            return false;
        while (true) {
            std::uint8_t level = *first;
            if (*first == levelPerPokemon) {
                const std::optional<std::uint8_t> own = next();
                if (own == gamePartyEnd)
                    return m_ended = true;
                if (!isLevel(own))
                    return false;
                level = *own;
            }
            if (!readSpecies(gamePartyEnd, level))
                return m_ended;
        }
    }

    bool readNamedParty()
    {
        for (std::optional<std::uint8_t> byte = next(); byte != nameEndByte; byte = next()) {
            if (!byte)
                return false;
        }
        const std::optional<std::uint8_t> kind = next();
        if (kind == namedLevels || kind == namedMoves) {
            while (true) {
                const std::optional<std::uint8_t> level = next();
                if (level == namedPartyEnd)
                    return m_ended = true;
                if (!isLevel(level) || !readSpecies(namedPartyEnd, *level))
                    return false;
                for (int move = 0; kind == namedMoves && move < movesPerPokemon; ++move) {
                    if (!next())
                        return false;
                }
            }
        }
        if (!isLevel(kind))
            return false;
        while (readSpecies(namedPartyEnd, *kind)) {
        }
        return m_ended;
    }

    // One species at its level, or the party's end.
    bool readSpecies(std::uint8_t end, std::uint8_t level)
    {
        const std::int64_t offset = m_at;
        const std::optional<std::uint8_t> species = next();
        m_ended = species == end;
        if (!species || m_ended || m_party.members.size() == largestParty)
            return false;
        m_party.members.push_back({offset, level});
        return true;
    }

    ByteView m_rom;
    int m_bank;
    std::int64_t m_at;
    Party m_party;
    bool m_ended = false;
};

} // namespace

std::optional<TrainerTables> trainerTables(ByteView rom, std::optional<std::uint16_t> predefDispatcher)
{
    if (predefDispatcher) {
        if (std::optional<TrainerTables> tables = tablesOfBattleStart(rom, *predefDispatcher))
            return tables;
    }
    const std::optional<ShapeMatch> call = trainerPartyCall(rom, 0, sizeOf(rom));
    return tablesAt(rom, 0, sizeOf(rom), call ? std::optional<std::uint8_t>(call->byte('O')) : std::nullopt);
}

ClassParties classParties(ByteView rom, const TrainerTables &tables, std::uint8_t opponent)
{
    ClassParties found;
    const std::optional<std::int64_t> start = classStart(rom, tables, opponent);
    if (!start)
        return found;
    const std::optional<std::int64_t> nextClass = classStart(rom, tables, std::uint8_t(opponent + 1));
    const bool endsAtNext = nextClass && *nextClass > *start && bankOf(*nextClass) == bankOf(*start);
    const std::int64_t end = endsAtNext ? *nextClass : bankEnd(bankOf(*start));
    std::int64_t at = *start;
    while (at < end && found.parties.size() < maxClassParties) {
        std::optional<Party> party = PartyReader(rom, at).read(tables.format);
        if (!party || party->end > end)
            break;
        found.parties.push_back(std::move(party->members));
        at = party->end;
    }
    found.whole = !found.parties.empty() && (at == end || !endsAtNext);
    return found;
}
