#include "starters/starterfinder.h"

#include "game/gamestart.h"
#include "game/gametables.h"
#include "game/maps.h"
#include "game/predefs.h"
#include "game/rombyte.h"
#include "game/trainerparties.h"
#include "starters/oakquestions.h"
#include "starters/starterstructure.h"

#include <algorithm>

namespace {

// The entries of a table of script addresses read at most, and how far into
// a map's script its table is looked for.
constexpr int maxScripts = 64;
constexpr std::int64_t scriptTableReach = 64;
// How far into the routine that reads the trainers' parties the Champion's
// starter's move is looked for first: the routine's length, and more.
constexpr std::int64_t championMoveReach = 256;

// The fields of a rival's three parties, by trainer number from the first:
// he took the second starter, the third, the first.
constexpr std::array<ValueField, 3> rivalPartyFields{ValueField::Second, ValueField::Third, ValueField::First};

std::int64_t endOf(const ShapeMatch &match, const CodeShape &shape)
{
    return match.offset + std::int64_t(shape.length());
}

// The matches of a shape in a bank for which keep holds, if there is one
// only.
template <typename Keep>
std::optional<ShapeMatch> onlyMatchIn(ByteView rom, std::int64_t from, std::int64_t to, const CodeShape &shape,
                                      Keep keep)
{
    std::vector<ShapeMatch> matches = matchesIn(rom, from, to, shape);
    std::erase_if(matches, [&](const ShapeMatch &match) { return !keep(match); });
    return onlyMatch(matches);
}

// The one match for which keep holds where the game's structure puts it,
// from offset from up to offset to; or else, where that stretch holds no one
// such match, the one in its bank.
template <typename Keep>
std::optional<ShapeMatch> onlyMatchNear(ByteView rom, std::int64_t from, std::int64_t to, int bank,
                                        const CodeShape &shape, Keep keep)
{
    if (std::optional<ShapeMatch> match = onlyMatchIn(rom, from, to, shape, keep))
        return match;
    return onlyMatchIn(rom, bankStart(bank), bankEnd(bank), shape, keep);
}

// A match found through several routes counts once.
void addDistinct(std::vector<ShapeMatch> &matches, const ShapeMatch &match)
{
    if (std::none_of(matches.begin(), matches.end(), [&](const ShapeMatch &seen) { return seen.offset == match.offset; }))
        matches.push_back(match);
}

std::optional<ShapeMatch> matchAtAddress(ByteView rom, int bank, std::uint16_t address, const CodeShape &shape)
{
    const std::optional<std::int64_t> offset = offsetSeenFrom(rom, bank, address);
    return offset ? matchAt(rom, *offset, shape) : std::nullopt;
}

// Where the three trainer numbers of a rival's teams (N, M, L) follow the
// battle's.
bool choosesTeamsOf(const ShapeMatch &match, const RivalBattle &battle)
{
    return match.byte('N') == battle.trainerNumber && match.byte('M') == battle.trainerNumber + 1
        && match.byte('L') == battle.trainerNumber + 2;
}

class Finder
{
public:
    Finder(ByteView rom, GameVersion version) : m_rom(rom), m_version(version) {}

    std::optional<FoundStarters> find()
    {
        const std::optional<MapTables> maps = mapTables(m_rom);
        const std::optional<MapHeader> lab = maps ? mapHeader(m_rom, *maps, oaksLabMap) : std::nullopt;
        if (!lab || !findPokeBalls(*lab))
            return std::nullopt;
        findChosenBall(*lab);
        findQuestionsAndPage(*lab);
        const std::optional<TrainerTables> trainers = trainerTables(m_rom, m_predefDispatcher);
        for (const RivalBattle &battle : rivalBattles) {
            const std::optional<MapHeader> map = mapHeader(m_rom, *maps, battle.map);
            if (!map || !findTeamChoice(*map, battle))
                leaveOut(std::string(battle.where) + ": which team the rival fields");
            if (!trainers || !findParty(*trainers, battle))
                leaveOut(std::string(battle.where) + ": the rival's party");
        }
        if (!trainers || !findChampionMove(*trainers))
            leaveOut("the Champion's room: the move his starter gets");
        findTitleScreen();
        for (const std::vector<StarterPlace> &stage : m_stages)
            m_found.layout.places.insert(m_found.layout.places.end(), stage.begin(), stage.end());
        return m_found;
    }

private:
    void add(int stage, std::int64_t offset, ValueField field, StarterUse use)
    {
        m_stages[std::size_t(stage - 1)].push_back({stage, offset, field, use});
    }

    // The starters of a match, in the order they lie in the ROM.
    void add(const ShapeMatch &match, int stage, StarterUse use)
    {
        for (std::size_t i = 0; i < match.starterCount; ++i)
            add(stage, match.starters[i].offset, ValueField(match.starters[i].index), use);
    }

    void leaveOut(std::string what) { m_found.leftOut.push_back(std::move(what)); }

    // Whether an address that several routines share is the one seen
    // before, or the first.
    static bool agrees(std::optional<std::uint16_t> &held, std::uint16_t address)
    {
        if (!held)
            held = address;
        return *held == address;
    }

    bool findPokeBalls(const MapHeader &lab)
    {
        std::array<ShapeMatch, 3> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::optional<std::int64_t> text = mapText(m_rom, lab, pokeBallTextNumbers[i]);
            const std::optional<ShapeMatch> match = text ? matchAt(m_rom, *text, pokeBallTexts[i]) : std::nullopt;
            if (!match)
                return false;
            texts[i] = *match;
        }
        const std::int64_t shared = endOf(texts[2], pokeBallTexts[2]);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The rival takes the next ball's Pokémon, and the texts go on to
            // the routine after the third.
            const ShapeMatch &next = texts[(i + 1) % texts.size()];
            if (texts[i].word('R') != texts[0].word('R') || texts[i].word('B') != texts[0].word('B')
                || texts[i].byte('A') != next.byte('C') || (i < 2 && texts[i]['J'] != shared))
                return false;
        }
        for (const ShapeMatch &text : texts)
            add(text, 1, StarterUse::Given);
        m_pokeBallSprites = {texts[0].byte('C'), texts[1].byte('C'), texts[2].byte('C')};
        m_pokeBallShared = shared;
        return true;
    }

    void findChosenBall(const MapHeader &lab)
    {
        const std::optional<ShapeMatch> table
            = onlyMatch(matchesIn(m_rom, lab.script, lab.script + scriptTableReach, labScriptTable));
        const std::optional<std::int64_t> steps = table ? offsetSeenFrom(m_rom, lab.bank, table->word('T'))
                                                        : std::nullopt;
        // The table ends where the words stop being addresses of the bank;
        // a script may be named more than once.
        std::vector<ShapeMatch> matches;
        for (int i = 0; steps && i < maxScripts; ++i) {
            const std::optional<std::uint16_t> step = wordAt(m_rom, *steps + 2 * i);
            const std::optional<std::int64_t> script
                = step && *step >= bankSize ? offsetSeenFrom(m_rom, lab.bank, *step) : std::nullopt;
            if (!script)
                break;
            if (const std::optional<ShapeMatch> match = matchAt(m_rom, *script, chosenBall))
                addDistinct(matches, *match);
        }
        if (const std::optional<ShapeMatch> chosen = onlyMatch(matches))
            add(*chosen, 1, StarterUse::Check);
        else
            leaveOut("Oak's lab: which ball the player took");
    }

    bool findTeamChoice(const MapHeader &map, const RivalBattle &battle)
    {
        const auto ofBattle = [&](const ShapeMatch &match) {
            return match.byte('O') == battle.opponent
                && (battle.choice == TeamChoice::ByTable || choosesTeamsOf(match, battle));
        };
        const CodeShape &shape = battle.choice == TeamChoice::Compared ? rivalTeamCompared : rivalTeamByTable;
        // Most maps start the battle in their scripts, which come before
        // their texts; some in a text.
        const std::optional<ShapeMatch> choice
            = onlyMatchNear(m_rom, map.script, map.textPointers, map.bank, shape, ofBattle);
        if (!choice || !agrees(m_opponent, choice->word('C')))
            return false;
        if (battle.choice == TeamChoice::Compared) {
            if (!agrees(m_rivalStarter, choice->word('R')) || !agrees(m_trainerNumber, choice->word('T')))
                return false;
            add(*choice, battle.teamStage, StarterUse::Check);
            return true;
        }
        const std::optional<ShapeMatch> table = matchAtAddress(m_rom, map.bank, choice->word('L'), rivalTeamTable);
        const std::optional<ShapeMatch> reader
            = matchAtAddress(m_rom, map.bank, choice->word('G'), rivalTeamTableReader);
        if (!table || !choosesTeamsOf(*table, battle) || !reader || !agrees(m_rivalStarter, reader->word('R'))
            || !agrees(m_trainerNumber, reader->word('T')))
            return false;
        add(*table, battle.teamStage, StarterUse::Check);
        return true;
    }

    // The rival's starter is the last Pokémon of each of his three parties.
    bool findParty(const TrainerTables &trainers, const RivalBattle &battle)
    {
        if (!agrees(m_trainerNumber, trainers.trainerNumber))
            return false;
        std::array<std::int64_t, 3> starters{};
        for (std::size_t i = 0; i < starters.size(); ++i) {
            const std::optional<std::vector<std::int64_t>> species
                = partySpecies(m_rom, trainers, battle.opponent, battle.trainerNumber + int(i));
            if (!species)
                return false;
            starters[i] = species->back();
        }
        for (std::size_t i = 0; i < starters.size(); ++i) {
            if (battle.evolutions == 0)
                add(battle.partyStage, starters[i], rivalPartyFields[i], StarterUse::Party);
            else
                m_found.layout.evolvedStarters.push_back({starters[i], rivalPartyFields[i], battle.evolutions});
        }
        return true;
    }

    bool findChampionMove(const TrainerTables &trainers)
    {
        const std::optional<ShapeMatch> move = onlyMatchNear(
            m_rom, trainers.readTrainer, trainers.readTrainer + championMoveReach, bankOf(trainers.readTrainer),
            championStarterMove,
            [&](const ShapeMatch &match) { return !m_rivalStarter || match.word('R') == *m_rivalStarter; });
        if (!move)
            return false;
        add(*move, championMoveStage, StarterUse::Check);
        return true;
    }

    // The code that picks the title screen's Pokémon, in the bank of the
    // title screen's code, or else the only one in the ROM.
    std::optional<ShapeMatch> titleListPicked(std::optional<std::int64_t> title) const
    {
        if (title) {
            const int bank = bankOf(*title);
            if (std::optional<ShapeMatch> pick
                = onlyMatch(matchesIn(m_rom, bankStart(bank), bankEnd(bank), titleListPick)))
                return pick;
        }
        return onlyMatch(matchesIn(m_rom, 0, sizeOf(m_rom), titleListPick));
    }

    // The routines that the far calls from offset from up to offset to call
    // that animate the title screen's ball for the Pokémon that the pick
    // shows; the routine may be called more than once.
    std::vector<ShapeMatch> titleBallsCalled(std::int64_t from, std::int64_t to, const ShapeMatch &pick) const
    {
        std::vector<ShapeMatch> balls;
        for (const ShapeMatch &call : matchesIn(m_rom, from, to, farCall)) {
            const std::optional<ShapeMatch> ball = matchAtAddress(m_rom, call.byte('B'), call.word('A'), titleBall);
            if (ball && ball->word('W') == pick.word('W'))
                addDistinct(balls, *ball);
        }
        return balls;
    }

    void findTitleScreen()
    {
        const std::optional<std::int64_t> title = titleScreenCode(m_rom);
        const std::optional<ShapeMatch> pick = titleListPicked(title);
        const int bank = pick ? bankOf(pick->offset) : 0;
        const bool red = m_version == GameVersion::Red;
        // The title screen's code shows the first Pokémon and animates the
        // ball before the code of the pick; where it has another order, they
        // are looked for in the whole bank.
        const std::int64_t codeStart = title && bankOf(*title) == bank ? *title : bankStart(bank);
        const std::int64_t codeEnd = pick ? std::max(codeStart, pick->offset) : codeStart;

        std::vector<ShapeMatch> balls = pick ? titleBallsCalled(codeStart, codeEnd, *pick) : std::vector<ShapeMatch>();
        if (pick && balls.size() != 1)
            balls = titleBallsCalled(bankStart(bank), bankEnd(bank), *pick);
        if (const std::optional<ShapeMatch> ball = onlyMatch(balls))
            add(*ball, titleStage, StarterUse::Title);
        else
            leaveOut("the title screen: the starters' animation");

        const std::optional<ShapeMatch> first
            = pick ? onlyMatchNear(m_rom, codeStart, codeEnd, bank, red ? redTitleFirst : blueTitleFirst,
                                   [&](const ShapeMatch &match) {
                                       return match.word('W') == pick->word('W') && match.word('S') == pick->word('S');
                                   })
                   : std::nullopt;
        if (first)
            add(*first, titleStage, StarterUse::Title);
        else
            leaveOut("the title screen: the first Pok\u00e9mon shown");

        const std::optional<ShapeMatch> list
            = pick ? matchAtAddress(m_rom, bank, pick->word('L'), red ? redTitleList : blueTitleList) : std::nullopt;
        if (list)
            add(*list, titleStage, StarterUse::Title);
        else
            leaveOut("the title screen: the Pok\u00e9mon it shows");
    }

    // After the three balls' routine: the Pokédex page shown at each ball,
    // then Oak's question.
    void findQuestionsAndPage(const MapHeader &lab)
    {
        const std::optional<ShapeMatch> shared = matchAt(m_rom, m_pokeBallShared, pokeBallShared);
        const std::optional<ShapeMatch> choice
            = shared ? onlyMatchIn(m_rom, shared->offset, bankEnd(lab.bank), oakQuestionChoice,
                                   [&](const ShapeMatch &match) {
                                       return match.word('X') == shared->word('X')
                                           && match.byte('A') == m_pokeBallSprites[0]
                                           && match.byte('B') == m_pokeBallSprites[1];
                                   })
                     : std::nullopt;
        if (!choice || !findQuestions(lab, *choice))
            leaveOut("Oak's questions");
        const std::optional<ShapeMatch> page
            = choice ? onlyMatch(matchesIn(m_rom, shared->offset, choice->offset, pokeBallPokedexPage)) : std::nullopt;
        if (!page || !findPage(*page))
            leaveOut("the lab's Pok\u00e9dex page");
    }

    bool findQuestions(const MapHeader &lab, const ShapeMatch &choice)
    {
        OakQuestionsPlace place{};
        std::array<std::int64_t, 3> questions{};
        std::optional<std::uint8_t> bank;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            const std::optional<ShapeMatch> question = matchAt(m_rom, choice["QRS"[i]], oakQuestion);
            const std::optional<ShapeMatch> text
                = question ? matchAtAddress(m_rom, lab.bank, question->word('T'), oakQuestionText) : std::nullopt;
            const std::optional<std::int64_t> block
                = text ? offsetSeenFrom(m_rom, text->byte('G'), text->word('F')) : std::nullopt;
            if (!block || *block < bankSize || (bank && *bank != text->byte('G')))
                return false;
            bank = text->byte('G');
            place.commands[i] = text->offset;
            questions[i] = *block;
        }
        place.block = *std::min_element(questions.begin(), questions.end());
        place.blockEnd = place.block + oakQuestionsBlockSize(m_rom);
        if (place.blockEnd > bankEnd(bankOf(place.block)))
            return false;
        m_found.layout.questions = place;
        return true;
    }

    bool findPage(const ShapeMatch &call)
    {
        m_predefDispatcher = call.word('P');
        const std::optional<std::int64_t> entry = predefEntry(m_rom, call.word('P'), call.byte('D'));
        const std::optional<PredefRoutine> named = entry ? predefRoutine(m_rom, *entry) : std::nullopt;
        if (!named || named->bank == 0 || bankEnd(named->bank) > sizeOf(m_rom))
            return false;
        const int bank = named->bank;
        // The entry names the game's routine, or ours after a change, in the
        // bank's free space; the game's is then elsewhere in the bank.
        const auto callsTheSame = [&](const ShapeMatch &match) { return match.word('P') == call.word('P'); };
        std::optional<ShapeMatch> routine = matchAtAddress(m_rom, bank, named->address, starterDexRoutine);
        if (!routine || !callsTheSame(*routine))
            routine = onlyMatchIn(m_rom, bankStart(bank), bankEnd(bank), starterDexRoutine, callsTheSame);
        if (!routine)
            return false;
        m_found.layout.dex = StarterDexPlace{*entry, routine->offset, bankEnd(bank) - starterDexSpaceSize};
        return true;
    }

    ByteView m_rom;
    GameVersion m_version;
    FoundStarters m_found;
    std::array<std::vector<StarterPlace>, stageCount> m_stages;
    std::array<std::uint8_t, 3> m_pokeBallSprites{};
    std::int64_t m_pokeBallShared = 0;
    // The addresses the rival's scripts and the trainers' routine share: his
    // starter, the opponent and the trainer number.
    std::optional<std::uint16_t> m_rivalStarter;
    std::optional<std::uint16_t> m_opponent;
    std::optional<std::uint16_t> m_trainerNumber;
    // The home bank's predef dispatcher, as the lab calls it.
    std::optional<std::uint16_t> m_predefDispatcher;
};

} // namespace

std::optional<FoundStarters> findStarters(ByteView rom, GameVersion version)
{
    if (version == GameVersion::Unknown || !hasHeaderSize(rom))
        return std::nullopt;
    return Finder(rom, version).find();
}
