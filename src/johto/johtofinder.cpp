#include "johto/johtofinder.h"

#include "game/codeshape.h"
#include "game/rombyte.h"
#include "johto/johtocardtables.h"
#include "johto/elmquestions.h"
#include "johto/johtogame.h"
#include "johto/johtoshapes.h"
#include "johto/johtospecies.h"
#include "johto/johtotables.h"
#include "johto/stadiumchecksums.h"

#include <algorithm>
#include <set>

using namespace johto;

namespace {

// Past the end of any ROM: a search to the ROM's end.
constexpr std::int64_t wholeRom = std::int64_t(1) << 40;
// The most entries a table numbered by a byte holds.
constexpr int mostMapGroups = 255;
constexpr int mostTrainerClasses = 255;

// The byte offsets within a shape of a letter's captures.
std::vector<std::int64_t> positionsOf(const CodeShape &shape, char letter)
{
    std::vector<std::int64_t> positions;
    for (std::size_t i = 0; i < shape.length(); ++i) {
        const ShapeToken &token = shape[i];
        const bool byte = token.kind == ShapeToken::Kind::Byte || token.kind == ShapeToken::Kind::WordLow;
        if (byte && token.value == letter - 'A')
            positions.push_back(std::int64_t(i));
    }
    return positions;
}

// The one place from from up to to where the shape fits; nothing when it
// fits nowhere or in several places.
std::optional<ShapeMatch> onlyIn(ByteView rom, std::int64_t from, std::int64_t to, const CodeShape &shape)
{
    return onlyMatch(matchesIn(rom, from, to, shape));
}

// A table the code reads at an address with a switchable bank switched in.
std::optional<std::int64_t> tableAt(ByteView rom, int bank, std::uint16_t address)
{
    if (bank == 0)
        return std::nullopt;
    return offsetSeenFrom(rom, bank, address);
}

// The tables of names and base data through the home bank's code that reads
// them, and those of type names and evolutions in the bank of the code
// that reads them.
std::optional<JohtoTables> findTables(ByteView rom, const FamilyShapes &family)
{
    const std::optional<ShapeMatch> names = onlyIn(rom, 0, bankSize, family.speciesName);
    const std::optional<ShapeMatch> base = onlyIn(rom, 0, bankSize, baseDataTable);
    const std::optional<ShapeMatch> types = onlyIn(rom, bankSize, wholeRom, typeNameTable);
    const std::optional<ShapeMatch> moves = onlyIn(rom, bankSize, wholeRom, fillMovesTable);
    if (!names || !base || !types || !moves)
        return std::nullopt;
    const int typesBank = bankOf(types->offset);
    const int movesBank = bankOf(moves->offset);
    const std::optional<std::int64_t> nameTable = tableAt(rom, names->byte('K'), names->word('N'));
    const std::optional<std::int64_t> baseTable = tableAt(rom, base->byte('K'), base->word('B'));
    const std::optional<std::int64_t> typeTable = tableAt(rom, typesBank, types->word('T'));
    const std::optional<std::int64_t> moveTable = tableAt(rom, movesBank, moves->word('E'));
    if (!nameTable || !baseTable || !typeTable || !moveTable)
        return std::nullopt;
    return JohtoTables{*nameTable, *baseTable, typesBank, *typeTable, movesBank, *moveTable};
}

// A table of addresses in a bank, each to a run of entries that ends where
// the next one starts: the table itself ends where the first run starts.
// The start of each run, and where it ends.
struct Run
{
    std::int64_t start;
    std::int64_t end;
};
std::vector<Run> runsOf(ByteView rom, int bank, std::int64_t table, int most)
{
    std::vector<std::int64_t> starts;
    std::int64_t firstRun = bankEnd(bank);
    for (int i = 0; i < most && table + 2 * i < firstRun; ++i) {
        const std::optional<std::uint16_t> address = wordAt(rom, table + 2 * i);
        const std::optional<std::int64_t> start = address ? offsetSeenFrom(rom, bank, *address) : std::nullopt;
        if (!start || bankOf(*start) != bank)
            break;
        starts.push_back(*start);
        if (*start > table)
            firstRun = std::min(firstRun, *start);
    }
    std::vector<std::int64_t> sorted = starts;
    std::sort(sorted.begin(), sorted.end());
    std::vector<Run> runs;
    for (const std::int64_t start : starts) {
        const auto next = std::upper_bound(sorted.begin(), sorted.end(), start);
        runs.push_back({start, next == sorted.end() ? std::min(bankEnd(bank), sizeOf(rom)) : *next});
    }
    return runs;
}

// A ball's script as found: its x on the map, its species, its four places,
// the address of its question, the place of that address, the script it
// runs when the player says no, and its flag.
struct FoundBall
{
    int x;
    std::uint8_t species;
    JohtoBall places;
    std::int64_t questionPointer;
    std::int64_t declined;
    std::uint16_t flag;
};

std::optional<FoundBall> ballAt(ByteView rom, int bank, std::uint16_t address, int x, const FamilyShapes &family)
{
    const std::optional<std::int64_t> script = offsetSeenFrom(rom, bank, address);
    if (!script || !matchAt(rom, *script, ballScriptStart))
        return std::nullopt;
    const std::int64_t body = *script + ballScriptBodyAt;
    const std::optional<ShapeMatch> match = matchAt(rom, body, family.ballScript);
    if (!match)
        return std::nullopt;
    const std::optional<std::int64_t> declined = offsetSeenFrom(rom, bank, match->word('D'));
    if (!declined)
        return std::nullopt;
    FoundBall ball{x, match->byte('A'), {}, body + positionsOf(family.ballScript, 'T').front(), *declined,
                   match->word('F')};
    const std::vector<std::int64_t> species = positionsOf(family.ballScript, 'A');
    for (std::size_t i = 0; i < ball.places.species.size(); ++i)
        ball.places.species[i] = body + species[i];
    return ball;
}

// What the finder reads of a map: the bank of its scripts, and its events'
// objects that run a ball's script.
struct MapBalls
{
    int scriptBank;
    std::vector<FoundBall> balls;
};

// Nothing for a header that names no map's events: the group's maps end
// there.
std::optional<MapBalls> ballsOfMap(ByteView rom, std::int64_t header, const FamilyShapes &family)
{
    const std::optional<std::uint8_t> attributesBank = byteAt(rom, header + headerAttributesBank);
    const std::optional<std::uint16_t> attributesAddress = wordAt(rom, header + headerAttributes);
    if (!attributesBank || !attributesAddress || *attributesBank == 0)
        return std::nullopt;
    const std::optional<std::int64_t> attributes = offsetSeenFrom(rom, *attributesBank, *attributesAddress);
    if (!attributes)
        return std::nullopt;
    const std::optional<std::uint8_t> bank = byteAt(rom, *attributes + attributesScriptBank);
    const std::optional<std::uint16_t> eventsAddress = wordAt(rom, *attributes + attributesEvents);
    if (!bank || !eventsAddress || *bank == 0)
        return std::nullopt;
    const std::optional<std::int64_t> events = offsetSeenFrom(rom, *bank, *eventsAddress);
    if (!events)
        return std::nullopt;
    std::int64_t at = *events + eventsFiller;
    for (const int size : {warpSize, coordEventSize, bgEventSize}) {
        const std::optional<std::uint8_t> count = byteAt(rom, at);
        if (!count)
            return std::nullopt;
        at += 1 + std::int64_t(*count) * size;
    }
    const std::optional<std::uint8_t> objects = byteAt(rom, at);
    if (!objects || *objects > mostObjects)
        return std::nullopt;
    MapBalls map{*bank, {}};
    for (int i = 0; i < *objects; ++i) {
        const std::int64_t object = at + 1 + std::int64_t(i) * objectSize;
        const std::optional<std::uint8_t> x = byteAt(rom, object + objectX);
        const std::optional<std::uint8_t> kind = byteAt(rom, object + objectKind);
        const std::optional<std::uint16_t> script = wordAt(rom, object + objectScript);
        if (!x || !kind || !script)
            return std::nullopt;
        if ((*kind & 0x0F) != 0)
            continue;
        if (std::optional<FoundBall> ball = ballAt(rom, *bank, *script, *x, family))
            map.balls.push_back(*ball);
    }
    return map;
}

// Elm's lab: the one map whose objects are three balls with flags of their
// own, left to right; and the banks of every map's scripts, where the
// rival's battles are.
struct Lab
{
    std::array<FoundBall, 3> balls;
    std::set<int> scriptBanks;
};
std::optional<Lab> findLab(ByteView rom, const FamilyShapes &family)
{
    const std::optional<ShapeMatch> pointer = onlyIn(rom, 0, bankSize, mapGroupPointer);
    const std::optional<ShapeMatch> bank = onlyIn(rom, 0, bankSize, mapGroupBank);
    if (!pointer || !bank)
        return std::nullopt;
    const std::optional<std::int64_t> groups = tableAt(rom, bank->byte('K'), pointer->word('P'));
    if (!groups)
        return std::nullopt;
    std::optional<std::array<FoundBall, 3>> lab;
    std::set<int> scriptBanks;
    for (const Run &group : runsOf(rom, bank->byte('K'), *groups, mostMapGroups)) {
        for (std::int64_t header = group.start; header + mapHeaderSize <= group.end; header += mapHeaderSize) {
            std::optional<MapBalls> found = ballsOfMap(rom, header, family);
            if (!found)
                break;
            scriptBanks.insert(found->scriptBank);
            std::vector<FoundBall> &balls = found->balls;
            if (balls.empty())
                continue;
            std::sort(balls.begin(), balls.end(), [](const FoundBall &a, const FoundBall &b) { return a.x < b.x; });
            if (balls.size() != 3 || lab || balls[0].flag == balls[1].flag || balls[1].flag == balls[2].flag
                || balls[0].flag == balls[2].flag)
                return std::nullopt;
            lab = std::array<FoundBall, 3>{balls[0], balls[1], balls[2]};
        }
    }
    if (!lab)
        return std::nullopt;
    return Lab{*lab, std::move(scriptBanks)};
}

// The block of Elm's questions: from the first question to the text the
// balls show when the player says no, in the lab's bank.
std::optional<ElmQuestionsPlace> questionsPlace(ByteView rom, const std::array<FoundBall, 3> &balls)
{
    const std::optional<ShapeMatch> declined = matchAt(rom, balls[0].declined, declinedScript);
    if (!declined)
        return std::nullopt;
    const int bank = bankOf(balls[0].declined);
    const std::optional<std::int64_t> end = offsetSeenFrom(rom, bank, declined->word('N'));
    ElmQuestionsPlace place{0, end.value_or(0), bank, {}};
    std::optional<std::int64_t> start;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        place.pointers[i] = balls[i].questionPointer;
        const std::optional<std::uint16_t> address = wordAt(rom, balls[i].questionPointer);
        const std::optional<std::int64_t> question = address ? offsetSeenFrom(rom, bank, *address) : std::nullopt;
        if (!question || balls[i].declined != balls[0].declined)
            return std::nullopt;
        start = std::min(start.value_or(*question), *question);
    }
    if (!end || !start || *start >= *end || *end - *start > longestQuestionBlock)
        return std::nullopt;
    place.block = *start;
    return place;
}

// The rival's trainer classes: those his battles, in the maps' scripts,
// load after asking which ball the player took, by the balls' flags.
std::set<std::uint8_t> rivalClasses(ByteView rom, const FamilyShapes &family, const Lab &lab)
{
    const auto isFlag = [&](std::uint16_t flag) {
        return std::any_of(lab.balls.begin(), lab.balls.end(), [&](const FoundBall &ball) { return ball.flag == flag; });
    };
    std::set<std::uint8_t> classes;
    for (const int bank : lab.scriptBanks) {
        for (const ShapeMatch &battle : matchesIn(rom, bankStart(bank), bankEnd(bank), family.rivalBattle)) {
            if (isFlag(battle.word('X')) && isFlag(battle.word('Y')) && battle.word('X') != battle.word('Y'))
                classes.insert(battle.byte('C'));
        }
    }
    return classes;
}

// The members of the rival's parties that belong to a ball's line.
std::vector<RivalMember> rivalMembers(ByteView rom, const JohtoTables &tables, const std::set<std::uint8_t> &classes,
                                      const JohtoStarters &starters)
{
    const std::optional<ShapeMatch> reading = onlyIn(rom, bankSize, wholeRom, trainerGroupTable);
    if (!reading || classes.empty())
        return {};
    const int bank = bankOf(reading->offset);
    const std::optional<std::int64_t> table = tableAt(rom, bank, reading->word('G'));
    if (!table)
        return {};
    const std::vector<Run> groups = runsOf(rom, bank, *table, mostTrainerClasses);
    std::array<std::vector<std::uint8_t>, 3> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = johtoLine(rom, tables, starters[i]);
    std::vector<RivalMember> members;
    for (const std::uint8_t trainerClass : classes) {
        if (trainerClass == 0 || trainerClass > groups.size())
            continue;
        const Run &group = groups[trainerClass - 1];
        std::int64_t at = group.start;
        while (at < group.end) {
            const ByteView rest = rom.subspan(std::size_t(at), std::size_t(std::min<std::int64_t>(group.end - at, trainerNameLength)));
            const auto nameEnd = std::find(rest.begin(), rest.end(), textEnd);
            if (nameEnd == rest.end())
                break;
            at += (nameEnd - rest.begin()) + 1;
            const std::optional<std::uint8_t> kind = byteInBank(rom, bank, at++);
            if (!kind || *kind > (partyWithMoves | partyWithItems))
                break;
            const int memberSize = 2 + ((*kind & partyWithItems) ? 1 : 0) + ((*kind & partyWithMoves) ? movesKnown : 0);
            for (;;) {
                const std::optional<std::uint8_t> level = byteInBank(rom, bank, at);
                if (!level || *level == partyEnd || at + memberSize > group.end)
                    break;
                const std::uint8_t species = rom[std::size_t(at + 1)];
                for (std::size_t ball = 0; ball < lines.size(); ++ball) {
                    const auto stage = std::find(lines[ball].begin(), lines[ball].end(), species);
                    if (stage == lines[ball].end())
                        continue;
                    std::optional<std::int64_t> moves;
                    if (*kind & partyWithMoves)
                        moves = at + memberSize - movesKnown;
                    members.push_back({at + 1, moves, *level, species, int(ball), int(stage - lines[ball].begin())});
                    break;
                }
                at += memberSize;
            }
            ++at; // the party's end
        }
    }
    return members;
}

// Gold and Silver's opening, where its places hold the starters of their
// balls.
std::vector<OpeningPlace> openingPlaces(ByteView rom, const JohtoStarters &starters)
{
    std::vector<OpeningPlace> places;
    for (const CodeShape *shape : {&openingPictures, &openingPalettes}) {
        const std::optional<ShapeMatch> match = onlyIn(rom, bankSize, wholeRom, *shape);
        if (!match)
            return {};
        for (std::size_t i = 0; i < match->starterCount; ++i) {
            const ShapeStarter &starter = match->starters[i];
            if (rom[std::size_t(starter.offset)] != starters[std::size_t(starter.index)])
                return {};
            places.push_back({starter.offset, starter.index});
        }
    }
    return places;
}

} // namespace

std::optional<JohtoLayout> findJohtoStarters(ByteView rom)
{
    for (std::size_t f = 0; f < familyShapes.size(); ++f) {
        const FamilyShapes &family = familyShapes[f];
        const std::optional<Lab> lab = findLab(rom, family);
        if (!lab)
            continue;
        const std::array<FoundBall, 3> &balls = lab->balls;
        const std::optional<JohtoTables> tables = findTables(rom, family);
        if (!tables)
            return std::nullopt;
        const JohtoFamily which = f == 0 ? JohtoFamily::GoldSilver : JohtoFamily::Crystal;
        JohtoLayout layout{which, johtoGameText(rom, which), {}, *tables, {}, {}, {}, {}, false, {}};
        for (std::size_t i = 0; i < balls.size(); ++i) {
            layout.starters[i] = balls[i].species;
            layout.balls[i] = balls[i].places;
        }
        layout.questions = questionsPlace(rom, balls);
        if (layout.questions && !elmQuestionsInPlace(rom, *tables, *layout.questions, layout.starters))
            layout.questions.reset();
        if (!layout.questions)
            layout.leftOut.push_back("Elm's questions, not laid out as the game or this program leaves them");
        layout.rival = rivalMembers(rom, *tables, rivalClasses(rom, family, *lab), layout.starters);
        if (layout.rival.empty())
            layout.leftOut.push_back("the rival's parties");
        if (family.opening) {
            layout.opening = openingPlaces(rom, layout.starters);
            if (layout.opening.empty())
                layout.leftOut.push_back("the opening's starters");
        }
        layout.stadium = stadiumChecksumsInPlace(rom);
        layout.pictures = findJohtoPictureTables(rom);
        layout.words = findJohtoWordTables(rom);
        return layout;
    }
    return std::nullopt;
}
