#include "starters/starterfinder.h"

#include "game/codetrace.h"
#include "game/gamestart.h"
#include "game/gametables.h"
#include "game/maps.h"
#include "game/predefs.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"
#include "game/tablefinder.h"
#include "game/trainerparties.h"
#include "starters/oakquestions.h"
#include "starters/starterstructure.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

// The evolutions of the rival's starter his later parties hold at the most,
// and the levels from which the released starters have evolved once and
// twice.
constexpr int maxEvolutions = 2;
constexpr std::array<int, maxEvolutions> releasedEvolutionLevels{16, 36};

bool contains(const std::vector<std::uint16_t> &addresses, std::uint16_t address)
{
    return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

void addAddress(std::vector<std::uint16_t> &addresses, std::uint16_t address)
{
    if (!contains(addresses, address))
        addresses.push_back(address);
}

// Every offset of the ROM at which byte stands.
template <typename Visit>
void forEachByte(ByteView rom, std::uint8_t byte, Visit visit)
{
    const std::uint8_t *start = rom.data();
    const std::uint8_t *end = start + rom.size();
    for (const std::uint8_t *at = start; at < end;) {
        const void *found = std::memchr(at, byte, std::size_t(end - at));
        if (!found)
            break;
        at = static_cast<const std::uint8_t *>(found);
        visit(std::int64_t(at - start));
        ++at;
    }
}

std::optional<ShapeMatch> matchAtAddress(ByteView rom, int bank, std::uint16_t address, const CodeShape &shape)
{
    const std::optional<std::int64_t> offset = offsetSeenFrom(rom, bank, address);
    return offset ? matchAt(rom, *offset, shape) : std::nullopt;
}

// What the three balls' texts store: the addresses all three store a
// constant at, with the constant of each ball and where it came from.
struct BallStore
{
    std::uint16_t address;
    std::array<ConstantStore, 3> stores;

    std::uint8_t value(std::size_t ball) const { return stores[ball].value; }
    bool distinct() const { return value(0) != value(1) && value(1) != value(2) && value(0) != value(2); }
    // Whether each ball stores here what the next ball stores at other.
    bool holdsNextOf(const BallStore &other) const
    {
        return value(0) == other.value(1) && value(1) == other.value(2) && value(2) == other.value(0);
    }
};

std::vector<BallStore> ballStores(const std::array<std::vector<ConstantStore>, 3> &texts)
{
    std::vector<BallStore> common;
    for (const ConstantStore &first : texts[0]) {
        BallStore store{first.address, {first, first, first}};
        bool everywhere = true;
        for (std::size_t ball = 1; ball < 3 && everywhere; ++ball) {
            const auto found = std::find_if(texts[ball].begin(), texts[ball].end(),
                                            [&](const ConstantStore &s) { return s.address == first.address; });
            everywhere = found != texts[ball].end();
            if (everywhere)
                store.stores[ball] = *found;
        }
        if (everywhere && std::none_of(common.begin(), common.end(),
                                       [&](const BallStore &seen) { return seen.address == first.address; }))
            common.push_back(store);
    }
    return common;
}

// What a variable that holds a starter holds.
enum class Variable { Rivals, Players, TitleShows };

// A choice of the rival's party by his starter: where the code reads his
// starter for it, and the opponent number set before it, if any.
struct TeamChoice
{
    std::int64_t offset;
    std::optional<std::uint8_t> opponent;
};

class Finder
{
public:
    explicit Finder(ByteView rom) : m_rom(rom), m_tables(findGameTables(rom)) {}

    std::optional<FoundStarters> find()
    {
        const std::optional<MapTables> maps = mapTables(m_rom);
        const std::optional<MapHeader> lab = maps ? mapHeader(m_rom, *maps, oaksLabMap) : std::nullopt;
        if (!lab || !findPokeBalls(*lab))
            return std::nullopt;
        m_labBank = lab->bank;
        findRivalStarter(*lab);
        findQuestionsAndPage(*lab);
        m_trainers = trainerTables(m_rom, m_predefDispatcher);
        findTitleList();

        findUses();
        findTeamChoices(*maps);
        findParties();
        sayWhatIsLeftOut();

        // A stage writes the balls first, then its other places in order.
        std::sort(m_places.begin(), m_places.end(), [](const StarterPlace &a, const StarterPlace &b) {
            const auto key = [](const StarterPlace &place) {
                return std::tuple(place.stage, place.use != StarterUse::Given, place.offset);
            };
            return key(a) < key(b);
        });
        m_found.layout.places = std::move(m_places);
        std::sort(m_found.layout.evolvedStarters.begin(), m_found.layout.evolvedStarters.end(),
                  [](const EvolvedStarterEntry &a, const EvolvedStarterEntry &b) { return a.offset < b.offset; });
        return m_found;
    }

private:
    // The field whose starter a byte holds.
    std::optional<ValueField> fieldOf(std::int64_t offset) const
    {
        const std::optional<std::uint8_t> byte = byteAt(m_rom, offset);
        for (std::size_t i = 0; byte && i < m_starters.size(); ++i) {
            if (*byte == m_starters[i])
                return ValueField(i);
        }
        return std::nullopt;
    }

    // A place, where its byte holds a starter, once.
    bool add(int stage, std::int64_t offset, StarterUse use)
    {
        const std::optional<ValueField> field = fieldOf(offset);
        if (!field)
            return false;
        if (std::none_of(m_places.begin(), m_places.end(),
                         [&](const StarterPlace &place) { return place.offset == offset; }))
            m_places.push_back({stage, offset, *field, use});
        return true;
    }

    void leaveOut(std::string what) { m_found.leftOut.push_back(std::move(what)); }
    void miss(std::string what) { m_found.missing.push_back(std::move(what)); }

    int stageOf(std::int64_t offset) const { return bankOf(offset) == m_labBank ? labStage : choiceStage; }

    // Each ball offers its species and keeps the next ball's for the rival:
    // the two addresses where the balls store the three species, one
    // holding the next ball's of the other. The rival's is the one the rival
    // takes his starter from when he takes his ball.
    bool findPokeBalls(const MapHeader &lab)
    {
        std::array<std::vector<ConstantStore>, 3> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::optional<std::int64_t> text = mapText(m_rom, lab, pokeBallTextNumbers[i]);
            if (!text || byteAt(m_rom, *text) != textRoutine)
                return false;
            texts[i] = constantStores(m_rom, *text + 1);
        }
        const std::vector<BallStore> common = ballStores(texts);
        std::optional<BallStore> offered;
        std::optional<BallStore> held;
        for (const BallStore &rivals : common) {
            if (!rivals.distinct() || !takesHisStarterFrom(lab.bank, rivals.address))
                continue;
            for (const BallStore &players : common) {
                if (players.address == rivals.address || !rivals.holdsNextOf(players))
                    continue;
                if ((offered && offered->value(0) != players.value(0)) || (held && held->address != rivals.address))
                    return false;
                offered = players;
                held = rivals;
                addAddress(m_offered, players.address);
            }
        }
        if (!offered)
            return false;
        for (std::size_t i = 0; i < 3; ++i)
            m_starters[i] = offered->value(i);
        addAddress(m_rivalHolds, held->address);
        // The other constants that tell the balls apart, among them their
        // sprites, by which Oak's questions are told apart.
        for (const BallStore &store : common) {
            if (store.distinct() && store.address != held->address && !contains(m_offered, store.address))
                m_ballSprites.push_back(store);
        }
        for (std::size_t i = 0; i < 3; ++i) {
            add(labStage, offered->stores[i].source, StarterUse::Given);
            add(labStage, held->stores[i].source, StarterUse::Given);
        }
        return true;
    }

    bool takesHisStarterFrom(int bank, std::uint16_t held)
    {
        return !rivalStartersFrom(bank, held).empty();
    }

    // The copies of a variable into another in the lab's bank, read once.
    std::vector<std::uint16_t> rivalStartersFrom(int bank, std::uint16_t held)
    {
        if (!m_labCopies)
            m_labCopies = matchesIn(m_rom, bankStart(bank), bankEnd(bank), rivalTakesHisBall);
        std::vector<std::uint16_t> starters;
        for (const ShapeMatch &copy : *m_labCopies) {
            if (copy.word('R') == held)
                addAddress(starters, copy.word('V'));
        }
        return starters;
    }

    void findRivalStarter(const MapHeader &lab)
    {
        for (const std::uint16_t held : m_rivalHolds) {
            for (const std::uint16_t starter : rivalStartersFrom(lab.bank, held))
                addAddress(m_rivalStarter, starter);
        }
    }

    // After the balls' code: the Pokédex page shown at each ball, then Oak's
    // question, and the menu after it, where the player takes the ball.
    void findQuestionsAndPage(const MapHeader &lab)
    {
        // The choice compares the sprite of the first and the second ball,
        // as the balls store them for the player's ball, or, as they store
        // the next ball's for the rival, those of the third and the first.
        std::vector<ShapeMatch> choices;
        for (const ShapeMatch &match : matchesIn(m_rom, bankStart(lab.bank), bankEnd(lab.bank), oakQuestionChoice)) {
            const std::pair<std::uint8_t, std::uint8_t> compared{match.byte('A'), match.byte('B')};
            if (std::any_of(m_ballSprites.begin(), m_ballSprites.end(), [&](const BallStore &sprites) {
                    return compared == std::pair(sprites.value(0), sprites.value(1))
                        || compared == std::pair(sprites.value(2), sprites.value(0));
                }))
                choices.push_back(match);
        }
        const std::optional<ShapeMatch> choice = onlyMatch(choices);
        if (!choice || !findQuestions(lab, *choice))
            leaveOut("Oak's questions");
        const std::optional<ShapeMatch> page
            = choice ? onlyMatch(matchesIn(m_rom, std::max(bankStart(lab.bank), choice->offset - pokedexPageReach),
                                           choice->offset, pokeBallPokedexPage))
                     : std::nullopt;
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
            if (question)
                findPlayerStarter(question->operator[]('M'));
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
        if (place.blockEnd <= bankEnd(bankOf(place.block)) && oakQuestionsInPlace(m_rom, place, m_starters)) {
            m_found.layout.questions = place;
            return true;
        }
        // In the build's own words, which must name each ball's species or
        // its type.
        const std::optional<std::int64_t> end = ownWordsBlockEnd(m_rom, place.commands);
        if (!end)
            return false;
        place.blockEnd = *end;
        place.ownWords = true;
        if (!rewordOakQuestions(m_rom, place, m_starters, m_starters))
            return false;
        m_found.layout.questions = place;
        return true;
    }

    void findPlayerStarter(std::int64_t menu)
    {
        for (const ShapeMatch &copy : matchesIn(m_rom, menu, menu + yesNoMenuReach, playerTakesTheBall)) {
            if (contains(m_offered, copy.word('O')))
                addAddress(m_playerStarter, copy.word('P'));
        }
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
        if (!routine || !callsTheSame(*routine)) {
            std::vector<ShapeMatch> matches = matchesIn(m_rom, bankStart(bank), bankEnd(bank), starterDexRoutine);
            std::erase_if(matches, [&](const ShapeMatch &match) { return !callsTheSame(match); });
            routine = onlyMatch(matches);
        }
        if (!routine)
            return false;
        m_found.layout.dex = StarterDexPlace{*entry, routine->offset, bankEnd(bank) - starterDexSpaceSize};
        return true;
    }

    // The title screen's pick from its list, in the bank of the title
    // screen's code, or else the only one in the ROM.
    void findTitleList()
    {
        std::optional<ShapeMatch> pick;
        if (const std::optional<std::int64_t> title = titleScreenCode(m_rom)) {
            const int bank = bankOf(*title);
            pick = onlyMatch(matchesIn(m_rom, bankStart(bank), bankEnd(bank), titleListPick));
        }
        if (!pick)
            pick = onlyMatch(matchesIn(m_rom, 0, sizeOf(m_rom), titleListPick));
        if (!pick)
            return;
        addAddress(m_titleShows, pick->word('W'));
        const std::optional<std::int64_t> list = offsetSeenFrom(m_rom, bankOf(pick->offset), pick->word('L'));
        for (int i = 0; list && i < titleListLength; ++i)
            m_titleListFound |= add(titleStage, *list + i, StarterUse::Title);
    }

    // Every comparison of a starter's variable with a starter, and every
    // starter written into one, wherever the code holds it.
    void findUses()
    {
        // The player's starter counts in the lab alone: elsewhere builds
        // compare it with the species of a gift, given unless he has one.
        // The title screen keeps its Pokémon where the rival holds his
        // species on his walk to his ball, in the lab.
        const auto variableOf = [&](std::uint16_t address, std::int64_t at) -> std::optional<Variable> {
            const bool inTheLab = bankOf(at) == m_labBank;
            if (contains(m_rivalStarter, address) || (contains(m_rivalHolds, address) && (inTheLab || !contains(m_titleShows, address))))
                return Variable::Rivals;
            if (contains(m_titleShows, address))
                return Variable::TitleShows;
            if (contains(m_playerStarter, address) && inTheLab)
                return Variable::Players;
            return std::nullopt;
        };
        forEachByte(m_rom, readIntoA, [&](std::int64_t at) {
            const std::optional<std::uint16_t> address = wordAt(m_rom, at + 1);
            const std::optional<Variable> variable = address ? variableOf(*address, at) : std::nullopt;
            if (!variable)
                return;
            bool compared = false;
            for (const std::int64_t operand : comparedOperands(m_rom, at + 3)) {
                if (*variable == Variable::TitleShows)
                    m_titleBallFound |= add(titleStage, operand, StarterUse::Title);
                else
                    compared |= add(stageOf(operand), operand, StarterUse::Check);
            }
            if (compared && contains(m_rivalStarter, *address))
                m_choices.push_back({at, opponentBefore(at)});
            if (compared && bankOf(at) == m_labBank && !contains(m_rivalStarter, *address))
                m_chosenBallFound = true;
            if (compared && m_trainers && bankOf(at) == bankOf(m_trainers->readTrainer))
                m_championMoveFound = true;
            if (contains(m_rivalStarter, *address))
                findTeamTablesReadAt(at);
        });
        forEachByte(m_rom, storeA, [&](std::int64_t at) {
            const std::optional<std::uint16_t> address = wordAt(m_rom, at + 1);
            if (at < 2 || byteAt(m_rom, at - 2) != loadIntoA || !address)
                return;
            const std::optional<Variable> variable = variableOf(*address, at);
            if (!variable)
                return;
            if (*variable == Variable::TitleShows)
                m_titleFirstFound |= add(titleStage, at - 1, StarterUse::Title);
            else
                add(stageOf(at - 1), at - 1, StarterUse::Check);
        });
    }

    // The opponent number set shortly before the code at offset at.
    std::optional<std::uint8_t> opponentBefore(std::int64_t at) const
    {
        std::optional<std::uint8_t> opponent;
        for (const ShapeMatch &set :
             matchesIn(m_rom, std::max(bankStart(bankOf(at)), at - opponentReach), at, opponentSet)) {
            if (!m_trainers || set.byte('O') >= m_trainers->firstOpponent)
                opponent = set.byte('O');
        }
        return opponent;
    }

    // A routine that reads a table of the rival's teams by his starter
    // (teamTableReader) at offset at: each call of it with a table.
    void findTeamTablesReadAt(std::int64_t at)
    {
        if (!matchAt(m_rom, at, teamTableReader))
            return;
        const int bank = bankOf(at);
        const std::uint16_t routine = bank == 0 ? std::uint16_t(at) : bankAddress(at);
        const std::int64_t from = bank == 0 ? 0 : bankStart(bank);
        const std::int64_t to = bank == 0 ? sizeOf(m_rom) : bankEnd(bank);
        for (const ShapeMatch &call : matchesIn(m_rom, from, to, teamTableRead)) {
            if (call.word('G') != routine)
                continue;
            const std::optional<std::int64_t> table = offsetSeenFrom(m_rom, bankOf(call.offset), call.word('T'));
            bool found = false;
            for (int i = 0; table && i < teamTableEntries; ++i)
                found |= add(stageOf(*table), *table + 2 * i, StarterUse::Check);
            if (found)
                m_choices.push_back({call.offset, opponentBefore(call.offset)});
        }
    }

    // Whether the maps of the rival's first battles choose his team by his
    // starter, in the map's scripts or in the code of one of its texts; and
    // whether any of his later battles does.
    void findTeamChoices(const MapTables &maps)
    {
        for (const RivalMap &rivalMap : firstRivalMaps) {
            const std::optional<MapHeader> map = mapHeader(m_rom, maps, rivalMap.map);
            if (!map || std::none_of(m_choices.begin(), m_choices.end(),
                                     [&](const TeamChoice &choice) { return isMapsCode(*map, choice.offset); }))
                miss(std::string(rivalMap.where) + ": which team the rival fields");
        }
        if (std::none_of(m_choices.begin(), m_choices.end(), [&](const TeamChoice &choice) {
                return choice.opponent && bankOf(choice.offset) != m_labBank && !isFirstBattles(maps, choice.offset);
            }))
            leaveOut("the rival's later battles: which team he fields");
    }

    bool isFirstBattles(const MapTables &maps, std::int64_t offset) const
    {
        return std::any_of(firstRivalMaps.begin(), firstRivalMaps.end(), [&](const RivalMap &rivalMap) {
            const std::optional<MapHeader> map = mapHeader(m_rom, maps, rivalMap.map);
            return map && isMapsCode(*map, offset);
        });
    }

    bool isMapsCode(const MapHeader &map, std::int64_t offset) const
    {
        if (offset >= map.script && offset < map.textPointers)
            return true;
        for (int number = 1; number <= maxMapTexts; ++number) {
            const std::optional<std::int64_t> text = mapText(m_rom, map, number);
            if (text && byteAt(m_rom, *text) == textRoutine && offset >= *text && offset < *text + textRoutineReach)
                return true;
        }
        return false;
    }

    // The parties of the rival's classes, the classes whose opponent numbers
    // come before his choices of team. His first class, chosen in the lab,
    // holds the three starters; every party of it is a place. The classes
    // chosen elsewhere hold his starter's evolved forms, last in a party.
    void findParties()
    {
        if (!m_trainers) {
            miss("the rival's first parties");
            return;
        }
        std::vector<std::uint8_t> firstClasses, laterClasses;
        for (const TeamChoice &choice : m_choices) {
            std::vector<std::uint8_t> &classes = bankOf(choice.offset) == m_labBank ? firstClasses : laterClasses;
            if (choice.opponent && std::find(classes.begin(), classes.end(), *choice.opponent) == classes.end())
                classes.push_back(*choice.opponent);
        }
        std::optional<ClassParties> first;
        std::uint8_t firstClass = 0;
        for (const std::uint8_t opponent : firstClasses) {
            const ClassParties parties = classParties(m_rom, *m_trainers, opponent);
            if (parties.whole && holdsTheStarters(parties)) {
                first = parties;
                firstClass = opponent;
                break;
            }
        }
        if (!first) {
            miss("the rival's first parties");
            return;
        }
        for (std::size_t number = 0; number < first->parties.size(); ++number) {
            const int stage = number < partiesInFirstPartiesStage ? firstPartiesStage : laterFirstPartiesStage;
            for (const PartyMember &member : first->parties[number])
                add(stage, member.species, StarterUse::Party);
        }
        std::erase(laterClasses, firstClass);
        for (const std::uint8_t opponent : laterClasses) {
            for (const std::vector<PartyMember> &party : classParties(m_rom, *m_trainers, opponent).parties)
                findEvolvedStarter(party.back());
        }
    }

    bool holdsTheStarters(const ClassParties &parties) const
    {
        std::array<bool, 3> held{};
        for (const std::vector<PartyMember> &party : parties.parties) {
            for (const PartyMember &member : party) {
                if (const std::optional<ValueField> field = fieldOf(member.species))
                    held[static_cast<std::size_t>(*field)] = true;
            }
        }
        return std::find(held.begin(), held.end(), false) == held.end();
    }

    // A later party's last Pokémon that is the rival's starter evolved once
    // or twice by the ROM's evolutions. Where his starter's line ends before
    // (or it does not evolve), so that the Pokémon is the line's last, it
    // counts as often evolved as the released starters are by its level.
    void findEvolvedStarter(const PartyMember &member)
    {
        const std::optional<std::uint8_t> byte = byteAt(m_rom, member.species);
        const auto reached = int(std::count_if(releasedEvolutionLevels.begin(), releasedEvolutionLevels.end(),
                                               [&](int level) { return member.level >= level; }));
        for (std::size_t i = 0; byte && i < m_starters.size(); ++i) {
            std::optional<int> fewest, most;
            for (int times = 0; times <= maxEvolutions; ++times) {
                if (evolved(m_rom, m_tables, m_starters[i], times) == *byte) {
                    fewest = fewest.value_or(times);
                    most = times;
                }
            }
            if (!fewest)
                continue;
            const int times = std::clamp(reached, *fewest, *most);
            if (times > 0)
                addEvolved(member, ValueField(i), times);
            return;
        }
    }

    void addEvolved(const PartyMember &member, ValueField field, int times)
    {
        m_found.layout.evolvedStarters.push_back({member.species, field, times});
    }

    void sayWhatIsLeftOut()
    {
        if (!m_chosenBallFound)
            leaveOut("Oak's lab: which ball the player took");
        if (!m_championMoveFound)
            leaveOut("the Champion's room: the move his starter gets");
        if (m_found.layout.evolvedStarters.empty())
            leaveOut("the rival's later parties");
        // Without its list the title screen's variable is not known, and its
        // uses are found only as those of the rival's, where they share it.
        if (!m_titleBallFound && !m_titleShows.empty())
            leaveOut("the title screen: the starters' animation");
        if (!m_titleFirstFound && !m_titleShows.empty())
            leaveOut("the title screen: the first Pok\u00e9mon shown");
        if (!m_titleListFound)
            leaveOut("the title screen: the Pok\u00e9mon it shows");
    }

    ByteView m_rom;
    GameTables m_tables;
    FoundStarters m_found;
    std::vector<StarterPlace> m_places;
    std::array<std::uint8_t, 3> m_starters{};
    int m_labBank = 0;
    // The addresses of the variables: the species the balls offer, the one
    // the rival holds while he walks to his ball, the rival's and the
    // player's starters, and the Pokémon the title screen shows.
    std::vector<std::uint16_t> m_offered, m_rivalHolds, m_rivalStarter, m_playerStarter, m_titleShows;
    std::vector<BallStore> m_ballSprites;
    std::optional<std::vector<ShapeMatch>> m_labCopies;
    std::vector<TeamChoice> m_choices;
    std::optional<TrainerTables> m_trainers;
    // The home bank's predef dispatcher, as the lab calls it.
    std::optional<std::uint16_t> m_predefDispatcher;
    bool m_chosenBallFound = false, m_championMoveFound = false;
    bool m_titleBallFound = false, m_titleFirstFound = false, m_titleListFound = false;
};

} // namespace

std::optional<FoundStarters> findStarters(ByteView rom)
{
    if (!hasHeaderSize(rom))
        return std::nullopt;
    return Finder(rom).find();
}
