#include "codefixture.h"

#include "romfixture.h"

#include "game/gametables.h"
#include "platform/coreedge.h"

#include <QList>

namespace {

// A stretch of code or data: its offset, and its bytes in hex, where "__"
// leaves a byte as it is (a starter's place).
struct CodePiece
{
    qint64 offset;
    const char *hex;
};

void put(QByteArray &rom, qint64 offset, const QByteArray &hex)
{
    const QList<QByteArray> bytes = hex.split(' ');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != "__" && offset + i < rom.size())
            rom[offset + i] = char(bytes[i].toUInt(nullptr, 16));
    }
}

// Each map the starters are reached through: its number, the bank and
// address of its header, and the addresses of its text pointers and script
// in that bank.
struct FixtureMap
{
    quint8 number;
    quint8 bank;
    quint16 header;
    quint16 texts;
    quint16 script;
};

constexpr qint64 mapHeaderBanksOffset = 0xC23D;
constexpr qint64 mapHeaderPointersOffset = 0x01AE;

const FixtureMap fixtureMaps[] = {
    {0x03, 0x06, 0x474E, 0x562D, 0x5480}, // Cerulean City
    {0x21, 0x14, 0x4000, 0x5175, 0x4EB2}, // Route 22
    {0x28, 0x07, 0x4B02, 0x5082, 0x4B0E}, // Oak's lab
    {0x60, 0x18, 0x5393, 0x54DB, 0x539F}, // the S.S. Anne
    {0x78, 0x1D, 0x5F11, 0x60D6, 0x5F1D}, // the Champion's room
    {0x8F, 0x18, 0x44E6, 0x45DB, 0x44F2}, // Pokémon Tower
    {0xD4, 0x14, 0x5B55, 0x5D3F, 0x5B61}, // Silph Co.
};

constexpr qint64 setUpsJump = 0x1FFD;
constexpr qint64 predefDispatcher = 0x3E6D;
constexpr qint64 predefDispatcherLength = 19;
constexpr qint64 labsPredefCall = 0x1D179; // the address after its call opcode
// The other calls of the dispatcher: GetMonHeader's and
// DeterminePaletteIDOutOfBattle's, of IndexToPokedex.
constexpr qint64 tableReadersPredefCalls[] = {0x156E, 0x71FA7};

// The home bank: the console's entry, the start and the set-up's bank
// switch and jump to the title screen's code, the reading of a map's header
// pointer and bank, and the predef dispatcher with the table's reader.
const CodePiece homeBank[] = {
    {0x100, "00 C3 50 01"},
    {0x150, "FE 11 28 03 AF 18 02 3E 00 EA 1A CF C3 54 1F"},
    {0x1F97, "3E 01 E0 B8 EA 00 20"},
    {setUpsJump, "3E E3 E0 40 C3 B7 42"},
    {0x109E, "21 AE 01 FA 5E D3 CB 27 30 01 24 85 6F 30 01 24 2A 66 6F"},
    {0x12BC, "E5 C5 4F 06 00 3E 03 CD BC 35 21 3D 42 09 7E"},
    {predefDispatcher, "EA 4E CC F0 B8 EA 12 CF F5 3E 13 E0 B8 EA 00 20 CD 49 7E"},
    {0x4FE49, "7C EA 4F CC 7D EA 50 CC 21 51 CC 7A 22 7B 22 78 22 71 21 79 7E"},
};

// Oak's lab: its script's table of steps (one), the step that asks which
// ball the player took, the rival taking his ball and the choice of his
// team, the texts of the three balls with the routine they share, the
// Pokédex page shown there and the choice of Oak's question, with the
// questions' far texts and the menu after them, where the player takes
// his ball.
const CodePiece oaksLab[] = {
    {0x1CB1F, "21 28 4B FA F0 D5 C3 97 3D"},
    {0x1CB28, "80 4C 00 00"},
    {0x1CC80, "FA 17 D7 FE __ 28 06 FE __ 28 1D 18 38"},
    {0x1CD80, "FA 3D CD EA 15 D7 EA 91 CF"},
    {0x1CDBF, "3E E1 EA 59 D0 FA 15 D7 FE __ 20 04 3E 01 18 0A FE __ 20 04 3E 02 18 02 3E 03 EA 5D D0"},
    {0x1D082, "00 00 02 51 13 51 24 51"},
    {0x1D102, "08 3E __ EA 3D CD 3E 03 EA 3E CD 3E __ 06 02 18 20"},
    {0x1D113, "08 3E __ EA 3D CD 3E 04 EA 3E CD 3E __ 06 03 18 0F"},
    {0x1D124, "08 3E __ EA 3D CD 3E 02 EA 3E CD 3E __ 06 04 EA 91 CF EA 1E D1 78 EA 13 CF"},
    {0x1D171, "21 30 D7 CB F6 3E 46 CD 6D 3E 21 30 D7 CB B6"},
    {0x1D188, "FA 13 CF FE 02 28 06 FE 03 28 0C 18 14"},
    {0x1D195, "21 9A 51 18 19 __ __ __ __ 50 21 A4 51 18 0F __ __ __ __ 50 21 AE 51 18 05 __ __ __ __ 50"},
    {0x1D1B3, "CD 20 3C 3E 01 EA 23 CC CD 35 3A FA 26 CC A7 20 06 FA 91 CF EA 17 D7"},
    {0x94E80, "00"},
};

// The other battles with the rival: the choice of his team in Cerulean
// City, on the S.S. Anne, in Pokémon Tower, in Silph Co. and (Red's) in the
// Champion's room, and Route 22's two tables with the routine that reads
// them.
const CodePiece rivalBattles[] = {
    {0x19588, "3E E1 EA 59 D0 FA 15 D7 FE __ 20 04 3E 07 18 0A FE __ 20 04 3E 08 18 02 3E 09 EA 5D D0"},
    {0x61447, "3E F2 EA 59 D0 FA 15 D7 FE __ 20 04 3E 01 18 0A FE __ 20 04 3E 02 18 02 3E 03 EA 5D D0"},
    {0x60605, "3E F2 EA 59 D0 FA 15 D7 FE __ 20 04 3E 04 18 0A FE __ 20 04 3E 05 18 02 3E 06 EA 5D D0"},
    {0x51CA6, "3E F2 EA 59 D0 FA 15 D7 FE __ 20 04 3E 07 18 0A FE __ 20 04 3E 08 18 02 3E 09 EA 5D D0"},
    {0x50ED6, "FA 15 D7 47 2A B8 28 03 23 18 F9 7E EA 5D D0 C9"},
    {0x50F9E, "3E E1 EA 59 D0 21 AF 4F CD D6 4E"},
    {0x50FAF, "__ 04 __ 05 __ 06"},
    {0x510C8, "3E F2 EA 59 D0 21 D9 50 CD D6 4E"},
    {0x510D9, "__ 0A __ 0B __ 0C"},
};
constexpr qint64 redChampionTeam = 0x75F95; // Blue's is a byte later
const char championTeam[] = "3E F3 EA 59 D0 FA 15 D7 FE __ 20 04 3E 01 18 0A FE __ 20 04 3E 02 18 02 3E 03 EA 5D D0";

// The predef that sets up an opponent, the battle's start's call of the
// routine that reads the trainers' parties, that routine, the pointers to
// the rival's classes' parties and to the classes' after them, his parties (with other Pokémon made up),
// and the move of the Champion's starter.
constexpr qint64 opponentPredefEntry = 0x4FEFD;
constexpr qint64 readTrainerCallBank = 0x3EF61;
const CodePiece trainers[] = {
    {opponentPredefEntry, "0F 18 6F"},
    {0x3EF18, "FA 59 D0 EA 91 CF EA D8 CF 18 1A"},
    {0x3EF53, "D6 C8 DA 8B 6F EA 31 D0 CD 66 35 21 53 5C 06 0E CD"},
    {0x39C62, "D6 C9 87 21 3B 5D 4F 06 00 09 2A 66 6F FA 5D D0 47 05 28 06 2A A7 20 FC 18 F7"},
    {0x39CEE, "FA 15 D7 FE __ 06 48 28 08 FE __ 06 7E 28 02 06 3B 78 EA"},
    {0x39D6B, "E4 61 1D 62"},
    {0x39D8D, "01 64 91 64 BB 64"},
    {0x3A1E4, "05 __ 00 05 __ 00 05 __ 00"},
    {0x3A1ED, "FF 09 24 08 __ 00 FF 09 24 08 __ 00 FF 09 24 08 __ 00"},
    {0x3A1FF, "FF 12 24 10 24 10 24 11 __ 00 FF 12 24 10 24 10 24 11 __ 00 FF 12 24 10 24 10 24 11 __ 00"},
    {0x3A401, "FF 13 24 10 24 12 24 14 __ 00 FF 13 24 10 24 12 24 14 __ 00 FF 13 24 10 24 12 24 14 __ 00"},
    {0x3A41F, "FF 19 24 17 24 16 24 14 24 19 __ 00 FF 19 24 17 24 16 24 14 24 19 __ 00"},
    {0x3A437, "FF 19 24 17 24 16 24 14 24 19 __ 00"},
    {0x3A443, "FF 25 24 26 24 23 24 23 24 28 __ 00 FF 25 24 26 24 23 24 23 24 28 __ 00"},
    {0x3A45B, "FF 25 24 26 24 23 24 23 24 28 __ 00"},
    {0x3A467, "FF 2F 24 2D 24 2D 24 2F 24 32 24 35 __ 00 FF 2F 24 2D 24 2D 24 2F 24 32 24 35 __ 00"},
    {0x3A483, "FF 2F 24 2D 24 2D 24 2F 24 32 24 35 __ 00"},
    {0x3A491, "FF 3D 24 3B 24 3D 24 3D 24 3F 24 41 __ 00 FF 3D 24 3B 24 3D 24 3D 24 3F 24 41 __ 00"},
    {0x3A4AD, "FF 3D 24 3B 24 3D 24 3D 24 3F 24 41 __ 00"},
};

// The routines that read the tables of species, moves and items, in the
// home bank: GetMonHeader with Mew's case (the base data and the predef
// that gives the Pokédex number), UncompressMonSprite (the pictures' banks),
// GetMonName (the species' names), GetItemName and GetMoveName with GetName
// and its pointers to the lists (the names of items and moves).
const CodePiece tableReaders[] = {
    {0x1537, "F0 B8 F5 3E 0E E0 B8 EA 00 20 C5 D5 E5 FA 1E D1 F5 FA B5 D0 EA 1E D1 11 E8 79 06 66 FE B6 28 31 11 B5 66 "
             "FE B8 28 2A 11 36 65 06 77 FE B7 28 21 FE 15 28 27 3E 3A CD 6D 3E FA 1E D1 3D 01 1C 00 21 DE 43 CD"},
    {0x1592, "21 5B 42 11 B8 D0 01 1C 00 3E 01 CD"},
    {0x1627, "01 B8 D0 09 2A EA AB D0 7E EA AC D0 FA 91 CF 47 FE 15 3E 01 28 25 78 FE B6 3E 0B 28 1E 78 FE 1F 3E 09 38 17 "
             "78 FE 4A 3E 0A 38 10 78 FE 74 3E 0B 38 09 78 FE 99 3E 0C 38 02 3E 0D C3"},
    {0x2F9E, "E5 F0 B8 F5 3E 07 E0 B8 EA 00 20 FA 1E D1 3D 21 1E 42 0E 0A 06 00 CD"},
    {0x2FCF, "E5 C5 FA 1E D1 FE C4 30 12 EA B5 D0 3E 04 EA B6 D0 3E 01 EA B7 D0 CD 6B 37"},
    {0x3058, "E5 3E 02 EA B6 D0 FA 1E D1 EA B5 D0 3E 2C EA B7 D0 CD 6B 37"},
    {0x375D, "1E 42 00 40 92 4A 2B 47 73 D2 AC D9 FF 59"},
    {0x376B, "FA B5 D0 EA 1E D1 FE C4 D2 F3 2F F0 B8 F5 E5 C5 D5 FA B6 D0 3D 20 0B"},
    {0x378D, "FA B7 D0 E0 B8 EA 00 20 FA B6 D0 3D 87 16 00 5F 30 01 14 21 5D 37 19 2A"},
};

// The predefs that read them, with their entries: IndexToPokedex (the
// Pokédex numbers), WriteMonMoves (the evolutions and learnsets, and the
// moves), LoadSGB with DeterminePaletteIDOutOfBattle in its bank (the Super
// Game Boy palettes and their numbers) and PrintMoveType (the types' names).
const CodePiece tablePredefs[] = {
    {0x4FF27, "10 10 50"},
    {0x41010, "C5 E5 FA 1E D1 3D 21 24 50 06 00 4F 09 7E EA 1E D1 E1 C1 C9"},
    {0x4FF33, "0E B8 6F"},
    {0x3AFB8, "CD 94 3E E5 D5 C5 21 5C 70 06 00 FA 91 CF 3D 87 CB 10 4F 09 2A 66 6F 2A A7 20 FC"},
    {0x3B030, "3D 21 00 40 01 06 00 CD 87 3A 11 E9 CE 3E 0E CD"},
    {0x4FF39, "1C 2B 60"},
    {0x7202B, "AF EA 1B CF CD 9B 60 D0 3E 01 EA 1B CF FA 1A CF A7 28 01 C9 F3 CD 75 60 FB 3E 01 EA 2D CF 11 08 65 21 E8 6F "
              "CD 0B 61 AF EA 2D CF 11 18 65 21 88 67 CD 0B 61 AF EA 2D CF 11 D8 64 21 60 66 CD 0B 61"},
    {0x71F9D, "EA 1E D1 A7 28 0A C5 3E 3A CD 6D 3E C1 FA 1E D1 5F 16 00 21 C8 65 19 7E C9"},
    {0x4FF90, "09 98 7D"},
    {0x27D98, "CD 94 3E E5 FA D5 CF 87 21 AE 7D 5F 16 00 19 2A 5F 56 E1 C3"},
};

// The title screen: the first Pokémon shown, the call of the ball's
// routine in another bank, the pick from the list, the Pokémon of the list
// after the starters (made up), and that routine.
const CodePiece titleScreen[] = {
    {0x4398, "3E __ EA 3D CD CD 24 45"},
    {0x444C, "06 0D 21 AC 72 CD D6 35"},
    {0x449E, "E6 0F 4F 06 00 21 88 45 09 7E 21 3D CD BE 28 ED 77 CD 24 45"},
    {0x458B, "70 71 75 76 77 79 7A 7B 7C 7D 7E 86 87"},
    {0x372AC, "FA 3D CD FE __ 28 07 FE __ 28 03 FE __ C0"},
};

// The far call of the title screen's ball: the byte after its opcode is the
// bank.
constexpr qint64 titleBallCallBank = 0x444D;

template <std::size_t size>
void putAll(QByteArray &rom, const CodePiece (&pieces)[size])
{
    for (const CodePiece &piece : pieces)
        put(rom, piece.offset, piece.hex);
}

// The code of the header's ROM size for a cartridge of the given size.
int romSizeCode(qint64 size)
{
    for (int code = 0; code <= 8; ++code) {
        if (qint64(0x8000) << code == size)
            return code;
    }
    return -1;
}

} // namespace

void layOutGameCode(QByteArray &rom, GameVersion version)
{
    for (const FixtureMap &map : fixtureMaps) {
        put(rom, mapHeaderBanksOffset + map.number, QByteArray::number(map.bank, 16));
        put(rom, mapHeaderPointersOffset + 2 * map.number,
            QByteArray::number(map.header & 0xFF, 16) + ' ' + QByteArray::number(map.header >> 8, 16));
        const qint64 header = romOffset(map.bank, map.header);
        const auto word = [](quint16 value) {
            return QByteArray::number(value & 0xFF, 16) + ' ' + QByteArray::number(value >> 8, 16);
        };
        put(rom, header + 5, word(map.texts) + ' ' + word(map.script));
    }
    putAll(rom, homeBank);
    putAll(rom, oaksLab);
    putAll(rom, rivalBattles);
    put(rom, redChampionTeam + (version == GameVersion::Blue), championTeam);
    putAll(rom, trainers);
    putAll(rom, titleScreen);
    putAll(rom, tableReaders);
    putAll(rom, tablePredefs);
    if (const int code = romSizeCode(rom.size()); code >= 0)
        rom[qsizetype(romSizeOffset)] = char(code);
}

QList<qint64> gameCodeOffsets()
{
    QList<qint64> offsets{redChampionTeam};
    for (const FixtureMap &map : fixtureMaps)
        offsets << mapHeaderBanksOffset + map.number << mapHeaderPointersOffset + 2 * map.number
                << romOffset(map.bank, map.header);
    const auto add = [&](const auto &pieces) {
        for (const CodePiece &piece : pieces)
            offsets << piece.offset;
    };
    add(homeBank);
    add(oaksLab);
    add(rivalBattles);
    add(trainers);
    add(titleScreen);
    add(tableReaders);
    add(tablePredefs);
    return offsets;
}

QByteArray withMoved(QByteArray rom, qint64 from, qint64 end, int bank)
{
    const qint64 to = bank * bankSize + from % bankSize;
    const QByteArray moved = rom.mid(from, end - from);
    rom.replace(from, end - from, romImage(rom.size()).mid(from, end - from));
    rom.replace(to, moved.size(), moved);
    return rom;
}

QByteArray withMapBank(QByteArray rom, quint8 map, int bank)
{
    rom[qsizetype(mapHeaderBanksOffset + map)] = char(bank);
    return rom;
}

const CodeMove labMove{0x1CB02, 0x1D1CA, 0x30};
const CodeMove trainersMove{0x39C53, 0x3A4BB, 0x31};
const CodeMove route22Move{0x50000, 0x510E0, 0x32};
const CodeMove titleMove{0x4398, 0x4598, 0x33};
const CodeMove titleBallMove{0x372AC, 0x372BA, 0x34};

QByteArray withMoves(QByteArray rom, const QList<CodeMove> &moves)
{
    for (const CodeMove &move : moves) {
        rom = withMoved(rom, move.from, move.end, move.bank);
        if (move.from == labMove.from)
            rom = withMapBank(rom, oaksLabMapNumber, move.bank);
        if (move.from == route22Move.from)
            rom = withMapBank(rom, route22MapNumber, move.bank);
    }
    for (const CodeMove &move : moves) {
        if (move.from == titleBallMove.from)
            rom[qsizetype(movedOffset(titleBallCallBank, moves))] = char(move.bank);
        if (move.from == trainersMove.from)
            rom[qsizetype(readTrainerCallBank)] = char(move.bank);
    }
    return rom;
}

QByteArray withStartsElsewhere(QByteArray rom)
{
    put(rom, setUpsJump + 2, "00");
    put(rom, opponentPredefEntry, "00 00 00");
    return rom;
}

QByteArray patchedWithMoves(const QByteArray &original, const QList<CodeMove> &moves, quint8 first, quint8 second,
                            quint8 third)
{
    QByteArray rom = withMoves(patched(original, first, second, third), moves);
    const quint16 checksum = globalChecksum(byteView(rom));
    rom[qsizetype(globalChecksumOffset)] = char(checksum >> 8);
    rom[qsizetype(globalChecksumOffset + 1)] = char(checksum);
    return rom;
}

qint64 movedOffset(qint64 offset, const QList<CodeMove> &moves)
{
    for (const CodeMove &move : moves) {
        if (offset >= move.from && offset < move.end)
            return offset + (move.bank - bankOf(move.from)) * bankSize;
    }
    return offset;
}

QByteArray withPredefDispatcherAt(QByteArray rom, quint16 address)
{
    const QByteArray dispatcher = rom.mid(predefDispatcher, predefDispatcherLength);
    rom.replace(address, dispatcher.size(), dispatcher);
    for (const qint64 call : tableReadersPredefCalls) {
        rom[qsizetype(call)] = char(address & 0xFF);
        rom[qsizetype(call + 1)] = char(address >> 8);
    }
    rom[qsizetype(labsPredefCall)] = char(address & 0xFF);
    rom[qsizetype(labsPredefCall + 1)] = char(address >> 8);
    return rom;
}

QByteArray withMapHeaderPointersMoved(QByteArray rom)
{
    constexpr qint64 tableSize = 2 * 0xF8; // the maps' numbers go up to F7
    const QByteArray table = rom.mid(mapHeaderPointersOffset, tableSize);
    rom.replace(mapHeaderPointersOffset - 1, tableSize, table);
    put(rom, 0x109F, "AD 01");
    return rom;
}
