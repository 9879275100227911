#include "romfixture.h"

#include <QTemporaryDir>

#include "codefixture.h"
#include "picturefixture.h"

#include "game/gametables.h"
#include "game/species.h"
#include "platform/coreedge.h"
#include "platform/error.h"
#include "platform/hexdocument.h"
#include "platform/romfile.h"
#include "starters/oakquestions.h"
#include "starters/romprofile.h"
#include "starters/startertable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The first and the second type of each Pokémon, by Pokédex number from 1:
// N normal, F fighting, A flying, P poison, G ground, R rock, B bug, H ghost,
// f fire, W water, g grass, E electric, Y psychic, I ice, D dragon.
const char firstTypes[] = "gggfffWWWBBBBBBNNNNNNNPPEEGGPPPPPPNNffNNPPgggBBBBGGNNWWFFffWWWYYYFFFgggWWRRRffWWEENNNWW"
                          "PPWWHHHRYYWWEEggGGFFNPPGGNgNWWWWWWYBIEfBNWWWNNWEfNRRRRRNIEfDDDYY";
const char secondTypes[] = "PPPffAWWWBBAPPPAAANNAAPPEEGGPPGPPGNNffNNAAPPPggPPGGNNWWFFffWWFYYYFFFPPPPPGGGffYYEEAAAWI"
                           "PPWIPPPGYYWWEEYYGGFFNPPRRNgNWWWWWYYAYEfBNWAINNWEfNWWWWANAAADDAYY";

struct TypeCode
{
    char letter;
    quint8 byte;
    const char *word; // as Oak says it
};

const TypeCode typeCodes[] = {
    {'N', 0x00, "normal"}, {'F', 0x01, "fighting"}, {'A', 0x02, "flying"},   {'P', 0x03, "poison"},
    {'G', 0x04, "ground"}, {'R', 0x05, "rock"},     {'B', 0x07, "bug"},      {'H', 0x08, "ghost"},
    {'f', 0x14, "fire"},   {'W', 0x15, "water"},    {'g', 0x16, "plant"},    {'E', 0x17, "electric"},
    {'Y', 0x18, "psychic"}, {'I', 0x19, "ice"},     {'D', 0x1A, "dragon"},
};

const TypeCode &typeCoded(char letter)
{
    return *std::find_if(std::begin(typeCodes), std::end(typeCodes),
                         [&](const TypeCode &code) { return code.letter == letter; });
}

const TypeCode &typeOf(int dexNumber)
{
    return typeCoded(firstTypes[dexNumber - 1]);
}

// The names of the types as the status screen shows them, by type byte;
// the bytes between ghost and fire name no type and show as normal.
const char *typeNameOf(int type)
{
    const char *const named[] = {"NORMAL", "FIGHTING", "FLYING", "POISON", "GROUND", "ROCK", "BIRD", "BUG", "GHOST"};
    const char *const elements[] = {"FIRE", "WATER", "GRASS", "ELECTRIC", "PSYCHIC", "ICE", "DRAGON"};
    if (type < int(std::size(named)))
        return named[type];
    if (type >= 0x14)
        return elements[type - 0x14];
    return named[0];
}

// Who evolves into whom: ">" by level, "*" by an item, "~" by trade. A
// species with more than one evolution lists them in the game's order.
const char *const evolutionChains[] = {
    "Bulbasaur>Ivysaur>Venusaur", "Charmander>Charmeleon>Charizard", "Squirtle>Wartortle>Blastoise",
    "Caterpie>Metapod>Butterfree", "Weedle>Kakuna>Beedrill", "Pidgey>Pidgeotto>Pidgeot", "Rattata>Raticate",
    "Spearow>Fearow", "Ekans>Arbok", "Pikachu*Raichu", "Sandshrew>Sandslash", "Nidoran\u2640>Nidorina*Nidoqueen",
    "Nidoran\u2642>Nidorino*Nidoking", "Clefairy*Clefable", "Vulpix*Ninetales", "Jigglypuff*Wigglytuff",
    "Zubat>Golbat", "Oddish>Gloom*Vileplume", "Paras>Parasect", "Venonat>Venomoth", "Diglett>Dugtrio",
    "Meowth>Persian", "Psyduck>Golduck", "Mankey>Primeape", "Growlithe*Arcanine", "Poliwag>Poliwhirl*Poliwrath",
    "Abra>Kadabra~Alakazam", "Machop>Machoke~Machamp", "Bellsprout>Weepinbell*Victreebel", "Tentacool>Tentacruel",
    "Geodude>Graveler~Golem", "Ponyta>Rapidash", "Slowpoke>Slowbro", "Magnemite>Magneton", "Doduo>Dodrio",
    "Seel>Dewgong", "Grimer>Muk", "Shellder*Cloyster", "Gastly>Haunter~Gengar", "Drowzee>Hypno", "Krabby>Kingler",
    "Voltorb>Electrode", "Exeggcute*Exeggutor", "Cubone>Marowak", "Koffing>Weezing", "Rhyhorn>Rhydon",
    "Horsea>Seadra", "Goldeen>Seaking", "Staryu*Starmie", "Magikarp>Gyarados", "Eevee*Flareon", "Eevee*Jolteon",
    "Eevee*Vaporeon", "Omanyte>Omastar", "Kabuto>Kabutops", "Dratini>Dragonair>Dragonite",
};

struct Evolution
{
    char kind; // '>', '*' or '~'
    quint8 species;
};

quint8 indexNamed(const QString &name)
{
    for (int index = 1; index <= lastSpeciesNumber; ++index) {
        if (qtText(speciesAt(quint8(index))->name) == name)
            return quint8(index);
    }
    qFatal("no species %s", qPrintable(name));
}

// Each species' evolutions, in order.
const QHash<quint8, QList<Evolution>> &evolutions()
{
    static const QHash<quint8, QList<Evolution>> table = [] {
        QHash<quint8, QList<Evolution>> evolutions;
        for (const char *chain : evolutionChains) {
            const QString text = QString::fromUtf8(chain);
            qsizetype from = 0;
            while (true) {
                const qsizetype mark = text.indexOf(QRegularExpression(QStringLiteral("[>*~]")), from);
                if (mark < 0)
                    break;
                const qsizetype next = text.indexOf(QRegularExpression(QStringLiteral("[>*~]")), mark + 1);
                const QString to = text.mid(mark + 1, next < 0 ? -1 : next - mark - 1);
                evolutions[indexNamed(text.mid(from, mark - from))].append({text[mark].toLatin1(), indexNamed(to)});
                from = mark + 1;
            }
        }
        return evolutions;
    }();
    return table;
}

quint8 evolvedSpecies(quint8 species, int times)
{
    for (int i = 0; i < times && evolutions().contains(species); ++i)
        species = evolutions()[species].front().species;
    return species;
}

// A species' name as the game spells it, in its characters.
QByteArray gameName(quint8 species)
{
    QByteArray name;
    for (const QChar c : qtText(speciesAt(species)->name).toUpper()) {
        if (c == u'\u2640')
            name.append(char(0xF5));
        else if (c == u'\u2642')
            name.append(char(0xEF));
        else if (c == u'\'')
            name.append(char(0xE0));
        else if (c == u'.')
            name.append(char(0xE8));
        else if (c != u' ')
            name.append(gameText(QByteArray(1, c.toLatin1())).mid(1));
    }
    return name;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// bytes written into rom from offset on, as far as rom reaches.
void put(QByteArray &rom, qint64 offset, const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size() && offset + i < rom.size(); ++i)
        rom[offset + i] = bytes[i];
}

// The moves the fixture's Pokémon know, by the game's numbers, with their
// names and powers. The other moves have empty names and no power.
struct FixtureMove
{
    quint8 number;
    const char *name;
    quint8 power;
};

const FixtureMove fixtureMoves[] = {
    {0x01, "POUND", 40},       {0x0A, "SCRATCH", 40},       {0x10, "GUST", 40},
    {0x1C, "SAND-ATTACK", 0},  {0x21, "TACKLE", 35},        {0x2B, "LEER", 0},
    {0x2D, "GROWL", 0},        {0x32, "DISABLE", 0},        {0x34, "EMBER", 40},
    {0x51, "STRING SHOT", 0},  {0x54, "THUNDERSHOCK", 40},  {0x56, "THUNDER WAVE", 0},
    {0x5D, "CONFUSION", 50},   {0x62, "QUICK ATTACK", 40},  {0x63, "RAGE", 20},
    {0x64, "TELEPORT", 0},     {0x96, "SPLASH", 0},         {0xA5, "STRUGGLE", 50},
};

// What Pokémon know at level 1 and the moves they learn later, by level.
// Those not listed know TACKLE and GROWL and learn nothing.
struct FixtureLearnset
{
    const char *species;
    std::array<quint8, 4> levelOne;
    QList<std::pair<int, quint8>> later;
};

const FixtureLearnset fixtureLearnsets[] = {
    {"Abra", {0x64}, {}},                                   // nothing that deals damage
    {"Kadabra", {0x64, 0x5D, 0x32}, {}},
    {"Pikachu", {0x54, 0x2D}, {{9, 0x56}}},                 // the next move above level 5
    {"Pidgey", {0x10}, {{5, 0x1C}, {12, 0x62}}},            // a move at level 5
    {"Pidgeotto", {0x10, 0x1C}, {{5, 0x1C}}},               // one it knows already
    {"Charizard", {0x0A, 0x2D, 0x34, 0x2B}, {{3, 0x63}}},   // a full set drops its first
    {"Caterpie", {0x21, 0x51}, {}},
    {"Magikarp", {0x96}, {{15, 0x21}}},
    {"Mew", {0x01}, {}},
};

// The items the fixture's Pokémon evolve with, and their names. The other
// items have empty names.
constexpr quint8 moonStone = 0x0A;
constexpr quint8 fireStone = 0x20;
constexpr quint8 thunderstone = 0x21;
constexpr quint8 waterStone = 0x22;
constexpr quint8 leafStone = 0x2F;
const std::pair<quint8, const char *> itemNames[] = {
    {moonStone, "MOON STONE"}, {fireStone, "FIRE STONE"}, {thunderstone, "THUNDERSTONE"},
    {waterStone, "WATER STONE"}, {leafStone, "LEAF STONE"},
};

// The item a species evolves into by: the stone of its type, as in the games.
quint8 evolutionItem(quint8 into)
{
    switch (typeOf(speciesAt(into)->dexNumber).letter) {
    case 'f': return fireStone;
    case 'E': return thunderstone;
    case 'W': return waterStone;
    case 'g': return leafStone;
    }
    return moonStone;
}

// What a species knows and learns, as fixtureLearnsets has it.
const FixtureLearnset &learnsetOf(quint8 species)
{
    static const FixtureLearnset common{"", {0x21, 0x2D}, {}};
    for (const FixtureLearnset &learnset : fixtureLearnsets) {
        if (speciesAt(species)->name == learnset.species)
            return learnset;
    }
    return common;
}

// The five base stats of a Pokédex number: its last two digits plus 10, 20,
// 30, 40 and 50.
QByteArray baseStatsOf(int dex)
{
    QByteArray stats;
    for (int stat = 1; stat <= baseStatCount; ++stat)
        stats.append(char(dex % 100 + 10 * stat));
    return stats;
}

// The game's tables of names, Pokédex numbers, base data (stats, types and
// level-1 moves), evolutions and learnsets.
void layOutGameTables(QByteArray &rom)
{
    qint64 list = evolutionPointersOffset + 2 * lastSpeciesNumber;
    for (int index = 1; index <= lastSpeciesNumber; ++index) {
        const quint8 species = quint8(index);
        put(rom, speciesNamesOffset + (index - 1) * speciesNameLength,
            gameName(species).leftJustified(speciesNameLength, nameEnd));
        const int dex = speciesAt(species)->dexNumber;
        put(rom, pokedexNumbersOffset + index - 1, QByteArray(1, char(dex)));
        if (dex > 0) {
            const qint64 baseData = dex == mewPokedexNumber ? mewBaseDataOffset
                                                            : baseDataOffset + (dex - 1) * baseDataLength;
            put(rom, baseData + baseStatsInBaseData, baseStatsOf(dex));
            put(rom, baseData + firstTypeInBaseData, QByteArray(1, char(typeOf(dex).byte)));
            put(rom, baseData + secondTypeInBaseData, QByteArray(1, char(typeCoded(secondTypes[dex - 1]).byte)));
            const std::array<quint8, 4> &moves = learnsetOf(species).levelOne;
            put(rom, baseData + levelOneMovesInBaseData, QByteArray(reinterpret_cast<const char *>(moves.data()), 4));
        }

        const quint16 address = bankAddress(list);
        put(rom, evolutionPointersOffset + (index - 1) * 2, bytesOf({address & 0xFF, address >> 8}));
        QByteArray entries;
        for (const Evolution &evolution : evolutions().value(species)) {
            if (evolution.kind == '>')
                entries += bytesOf({byLevel, 16, evolution.species});
            else if (evolution.kind == '*')
                entries += bytesOf({byItem, evolutionItem(evolution.species), 1, evolution.species});
            else
                entries += bytesOf({byTrade, 1, evolution.species});
        }
        entries += char(listEnd);
        if (dex > 0) {
            for (const auto &[level, move] : learnsetOf(species).later)
                entries += bytesOf({level, move});
        }
        entries += char(listEnd);
        put(rom, list, entries);
        list += entries.size();
    }
}

// The game's moves (their power) and the names of its moves and items.
void layOutMovesAndItems(QByteArray &rom)
{
    QByteArray moveNames;
    for (int move = 1; move <= moveCount; ++move) {
        const auto listed = std::find_if(std::begin(fixtureMoves), std::end(fixtureMoves),
                                         [&](const FixtureMove &fixture) { return fixture.number == move; });
        const bool named = listed != std::end(fixtureMoves);
        put(rom, movesOffset + (move - 1) * moveLength + powerInMove, QByteArray(1, char(named ? listed->power : 0)));
        moveNames += (named ? gameText(listed->name).mid(1) : QByteArray()) + nameEnd;
    }
    put(rom, moveNamesOffset, moveNames);

    QByteArray names;
    for (int item = 1; item <= namedItemCount; ++item) {
        const auto listed = std::find_if(std::begin(itemNames), std::end(itemNames),
                                         [&](const auto &name) { return name.first == item; });
        names += (listed != std::end(itemNames) ? gameText(listed->second).mid(1) : QByteArray()) + nameEnd;
    }
    put(rom, itemNamesOffset, names);
}

// The names of the types, each after the table of pointers to them.
void layOutTypeNames(QByteArray &rom)
{
    qint64 name = typeNamePointersOffset + 2 * typeCount;
    for (int type = 0; type < typeCount; ++type) {
        const quint16 address = bankAddress(name);
        put(rom, typeNamePointersOffset + 2 * type, bytesOf({address & 0xFF, address >> 8}));
        const QByteArray text = gameText(typeNameOf(type)).mid(1) + char(0x50);
        put(rom, name, text);
        name += text.size();
    }
}

// Oak's questions, laid out by their rule, and pointers to them.
QByteArray withOakQuestions(QByteArray rom, const quint8 (&species)[3])
{
    QByteArray full[3];
    QByteArray brief[3];
    for (int i = 0; i < 3; ++i) {
        const bool named = species[i] >= 1 && species[i] <= lastSpeciesNumber;
        const int dex = named ? speciesAt(species[i])->dexNumber : 0;
        const QByteArray name = named ? gameName(species[i]) : gameText("this #MON").mid(1);
        if (dex > 0)
            full[i] = oakQuestion(typeOf(dex).word, name);
        brief[i] = oakQuestion({}, name);
    }
    QByteArray questions[3];
    for (int i = 0; i < 3; ++i)
        questions[i] = full[i].isEmpty() ? brief[i] : full[i];
    const qint64 room = oakQuestionsEnd - oakQuestionsOffset;
    while (questions[0].size() + questions[1].size() + questions[2].size() > room) {
        int longest = -1;
        for (int i = 0; i < 3; ++i) {
            if (questions[i] == full[i] && (longest < 0 || full[i].size() > full[longest].size()))
                longest = i;
        }
        questions[longest] = brief[longest];
    }
    qint64 offset = oakQuestionsOffset;
    for (int i = 0; i < 3; ++i) {
        const quint16 address = bankAddress(offset);
        put(rom, oakQuestionPointers[i],
            bytesOf({farTextCommand, address & 0xFF, address >> 8, oakQuestionsBank}));
        put(rom, offset, questions[i]);
        offset += questions[i].size();
    }
    put(rom, offset, QByteArray(oakQuestionsEnd - offset, char(0x50)));
    return rom;
}

// The routine of Oak's lab that shows a ball's Pokédex page, the predef
// entry that reaches it, and the entry of a routine in the free space.
const QByteArray gameStarterDex = QByteArray::fromHex("3e4beaf7d23e3dcd6d3eafeaf7d2c9");
const QByteArray gameStarterDexEntry = QByteArray::fromHex("17dc40");
const QByteArray freeSpaceStarterDexEntry = QByteArray::fromHex("17c07f");

// The routine for other starters: for each species with a Pokédex number,
// "ld hl, flag byte" and "set bit, [hl]"; the page; for each, "ld [flag
// byte], a" with a = 0; "ret"; zeros up to 64 bytes.
QByteArray starterDexRoutine(const quint8 (&species)[3])
{
    QByteArray marks;
    QByteArray clears;
    for (const quint8 one : species) {
        const int dex = one >= 1 && one <= lastSpeciesNumber ? speciesAt(one)->dexNumber : 0;
        if (dex == 0)
            continue;
        const int flagByte = 0xD2F7 + (dex - 1) / 8;
        marks += bytesOf({0x21, flagByte & 0xFF, flagByte >> 8, 0xCB, 0xC6 | ((dex - 1) % 8) << 3});
        clears += bytesOf({0xEA, flagByte & 0xFF, flagByte >> 8});
    }
    return (marks + QByteArray::fromHex("3e3dcd6d3eaf") + clears + bytesOf({0xC9})).leftJustified(64, '\0');
}

bool areReleasedStarters(const quint8 (&species)[3])
{
    QList<quint8> sorted{species[0], species[1], species[2]};
    std::sort(sorted.begin(), sorted.end());
    return sorted == QList<quint8>{0x99, 0xB0, 0xB1};
}

QByteArray withStarterDex(QByteArray rom, const quint8 (&species)[3])
{
    const bool released = areReleasedStarters(species);
    put(rom, starterDexPredefEntry, released ? gameStarterDexEntry : freeSpaceStarterDexEntry);
    put(rom, starterDexSpaceOffset, released ? QByteArray(64, '\0') : starterDexRoutine(species));
    return rom;
}

// Whether the lab's page is reached as the games or this program leave a ROM
// whose balls give the given species: the game's routine as released, the
// space empty or holding the routine for them.
bool starterDexAsLeft(const QByteArray &rom, const quint8 (&species)[3])
{
    const QByteArray entry = rom.mid(starterDexPredefEntry, 3);
    const QByteArray space = rom.mid(starterDexSpaceOffset, 64);
    return rom.mid(starterDexRoutineOffset, gameStarterDex.size()) == gameStarterDex
        && (entry == gameStarterDexEntry || entry == freeSpaceStarterDexEntry)
        && (space == QByteArray(64, '\0') || space == starterDexRoutine(species));
}

// The rival's later parties, each ending after the starter he took.
QByteArray withEvolvedStarters(QByteArray rom, const quint8 (&species)[3])
{
    for (const EvolvedStarterEntry &entry : evolvedStarterTable) {
        const quint8 evolved = evolvedSpecies(species[static_cast<int>(entry.field)], entry.evolutions);
        put(rom, entry.offset, bytesOf({evolved, partyEnd}));
    }
    return rom;
}

// Whether the rival's later parties are as the games or this program leave a
// ROM whose balls give the given species.
bool rivalPartiesAsLeft(const QByteArray &rom, const quint8 (&species)[3])
{
    const quint8 released[3] = {0xB0, 0xB1, 0x99};
    return rom.size() > evolvedStarterTable.back().offset + 1
        && (withEvolvedStarters(rom, species) == rom || withEvolvedStarters(rom, released) == rom);
}

void setGlobalChecksum(QByteArray &rom)
{
    const quint16 checksum = globalChecksum(byteView(rom));
    rom[qsizetype(globalChecksumOffset)] = char(checksum >> 8);
    rom[qsizetype(globalChecksumOffset + 1)] = char(checksum);
}

// The three bytes written at every place of the given game's starters.
QByteArray withStarters(QByteArray rom, GameVersion version, const quint8 (&bytes)[3])
{
    for (const PatchEntry &entry : starterPatchTable) {
        if (writtenIn(version, entry) && entry.offset < rom.size())
            rom[qsizetype(entry.offset)] = char(bytes[static_cast<int>(entry.field)]);
    }
    return rom;
}

} // namespace

QByteArray romImage(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 0x2468ACE1u;
    for (char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

QByteArray withTitle(QByteArray rom, const QByteArray &title)
{
    rom.replace(titleOffset, titleLength, title.leftJustified(titleLength, '\0', true));
    return rom;
}

QByteArray retailRom(GameVersion version, qint64 size)
{
    const char *const titles[] = {"", "POKEMON RED", "POKEMON BLUE"};
    QByteArray rom = withTitle(romImage(size), titles[static_cast<int>(version)]);
    const quint8 starters[3] = {0xB0, 0xB1, 0x99};
    const GameVersion game = version == GameVersion::Unknown ? GameVersion::Red : version;
    layOutGameCode(rom, game);
    rom = withStarters(rom, game, starters);
    for (const PictureByte &byte : overwrittenPictureBytes)
        put(rom, byte.offset, QByteArray(1, char(byte.retail)));
    layOutTypeNames(rom);
    layOutPictures(rom);
    layOutGameTables(rom);
    layOutMovesAndItems(rom);
    put(rom, starterDexRoutineOffset, gameStarterDex);
    rom = withStarterDex(withEvolvedStarters(withOakQuestions(rom, starters), starters), starters);
    setGlobalChecksum(rom);
    return rom;
}

// The three bytes written at every place of the given game's starters that
// holds one of the starters before: each takes the one of the starter it
// holds.
QByteArray withStartersHeld(QByteArray rom, GameVersion version, const Starters &before, const quint8 (&bytes)[3])
{
    for (const PatchEntry &entry : starterPatchTable) {
        if (!writtenIn(version, entry) || entry.offset >= rom.size())
            continue;
        const auto held = std::find(before.begin(), before.end(), quint8(rom[qsizetype(entry.offset)]));
        if (held != before.end())
            rom[qsizetype(entry.offset)] = char(bytes[held - before.begin()]);
    }
    return rom;
}

QByteArray patched(QByteArray original, quint8 first, quint8 second, quint8 third)
{
    const RomProfile profile = profileOf(byteView(original));
    const quint8 starters[3] = {first, second, third};
    // A ROM laid out as retailRom() whose title names no game holds Red's
    // places.
    const GameVersion game = profile.version == GameVersion::Unknown && profile.recognised() ? GameVersion::Red
                                                                                             : profile.version;
    QByteArray rom = withStartersHeld(original, game, profile.placesHold(), starters);
    if (!profile.changesBeyondPlaces() || profile.placesHold() == Starters{first, second, third})
        return rom;
    const Starters given = *profile.starters;
    if (oakQuestionsInPlace(byteView(original), *releasedLayout(game).questions, given))
        rom = withOakQuestions(rom, starters);
    if (starterDexAsLeft(original, {given[0], given[1], given[2]}))
        rom = withStarterDex(rom, starters);
    if (rivalPartiesAsLeft(original, {given[0], given[1], given[2]}))
        rom = withEvolvedStarters(rom, starters);
    setGlobalChecksum(rom);
    return rom;
}

QByteArray gameText(const QByteArray &text)
{
    QByteArray bytes(1, char(0x00));
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z')
            bytes.append(char(0x80 + c - 'A'));
        else if (c >= 'a' && c <= 'z')
            bytes.append(char(0xA0 + c - 'a'));
        else
            bytes.append(QHash<char, char>{{' ', char(0x7F)}, {'!', char(0xE7)}, {'?', char(0xE6)}, {',', char(0xF4)},
                                           {'-', char(0xE3)}, {'#', char(0x54)}, {'|', char(0x4F)}, {'^', char(0x55)},
                                           {'$', char(0x57)}}
                             .value(c));
    }
    return bytes;
}

QByteArray oakQuestion(const QByteArray &type, const QByteArray &name)
{
    if (type.isEmpty())
        return gameText("So! You want|") + name + gameText("?$").mid(1);
    return gameText("So! You want the|" + type + " #MON,^") + name + gameText("?$").mid(1);
}

bool patchRomFile(const QString &path, const FieldTexts &texts, QString *why)
{
    try {
        HexDocument rom;
        const RomProfile profile = loadRom(rom, path);
        performStages(rom, profile, texts);
        const FileMatch match = rom.compareWithFile();
        if (match != FileMatch::Same)
            raiseError(match == FileMatch::Unreadable ? rom.errorString() : saveOverQuestion(match, path));
        saveRom(rom, path);
    } catch (const Error &error) {
        *why = errorMessage(error);
        return false;
    }
    return true;
}

QByteArray changedAsFile(const QByteArray &original, const FieldTexts &texts, QString *why)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rom.gb");
    if (!dir.isValid() || !writeFile(path, original)) {
        *why = QStringLiteral("cannot write %1").arg(path);
        return {};
    }
    return patchRomFile(path, texts, why) ? readFile(path) : QByteArray();
}

QByteArray arrayOf(ByteView bytes)
{
    return qtBytes(bytes).toByteArray();
}

std::optional<QByteArray> optionalArrayOf(const std::optional<Bytes> &bytes)
{
    return bytes ? std::optional<QByteArray>(arrayOf(*bytes)) : std::nullopt;
}

std::optional<QString> textOf(const std::optional<std::string> &text)
{
    return text ? std::optional<QString>(qtText(*text)) : std::nullopt;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
