#include "starters/starterdex.h"

#include "game/gametables.h"
#include "game/speciesfacts.h"
#include "starters/startertable.h"

#include <algorithm>

namespace {

// The instructions of the routines, in the game's processor's bytes.
constexpr char loadHl = char(0x21);        // ld hl, address
constexpr char bitPrefix = char(0xCB);     // with setBit + 8 * bit: set bit, [hl]
constexpr quint8 setBit = 0xC6;
constexpr char loadA = char(0x3E);         // ld a, value
constexpr char call = char(0xCD);          // call address
constexpr char clearA = char(0xAF);        // xor a
constexpr char storeA = char(0xEA);        // ld [address], a
constexpr char returnOp = char(0xC9);      // ret

constexpr int flagBytes = (lastPokedexNumber + 7) / 8;

// The game's routine: each instruction's first byte at its place; the
// operands between are read.
constexpr qint64 gameRoutineLength = 15;
constexpr std::array<std::pair<int, char>, 6> gameRoutineOpcodes{
    {{0, loadA}, {2, storeA}, {5, loadA}, {7, call}, {10, clearA}, {11, storeA}}};
constexpr int marksFlagsAt = 3;
constexpr int predefAt = 6;
constexpr int callAt = 8;
constexpr int clearsFlagsAt = 12;
constexpr int returnAt = 14;

quint16 wordAt(QByteArrayView bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

QByteArray littleEndian(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
    return bytes;
}

QByteArray predefEntryAt(qint64 routineOffset)
{
    return char(routineOffset / bankSize) + littleEndian(bankAddress(routineOffset));
}

// The call of the page itself, between the marks and the clears.
QByteArray showPage(const GameStarterDex &game)
{
    return loadA + QByteArray(1, char(game.pagePredef)) + call + littleEndian(game.predefCall) + clearA;
}

bool isReleased(Starters species)
{
    std::array<quint8, 3> released = releasedStarters;
    std::sort(species.begin(), species.end());
    std::sort(released.begin(), released.end());
    return species == released;
}

QByteArray routineFor(QByteArrayView rom, const GameStarterDex &game, const Starters &species)
{
    QByteArray marks;
    QByteArray clears;
    for (const quint8 one : species) {
        const int number = pokedexNumber(rom, one);
        if (number < 1 || number > lastPokedexNumber)
            continue;
        const QByteArray flags = littleEndian(quint16(game.ownedFlags + (number - 1) / 8));
        marks += loadHl + flags + bitPrefix + char(setBit + 8 * ((number - 1) % 8));
        clears += storeA + flags;
    }
    return marks + showPage(game) + clears + returnOp;
}

bool isFlagByte(const GameStarterDex &game, QByteArrayView bytes)
{
    const quint16 address = wordAt(bytes, 0);
    return address >= game.ownedFlags && address < game.ownedFlags + flagBytes;
}

// Whether space begins with a routine of ours and holds zeros after it.
bool holdsOurRoutine(const GameStarterDex &game, QByteArrayView space)
{
    qsizetype at = 0;
    for (int mark = 0; mark < 3 && space.sliced(at).startsWith(loadHl); ++mark) {
        const QByteArrayView instruction = space.sliced(at, 5);
        const quint8 op = quint8(instruction[4]);
        if (!isFlagByte(game, instruction.sliced(1, 2)) || instruction[3] != bitPrefix || op < setBit
            || (op - setBit) % 8 != 0)
            return false;
        at += 5;
    }
    if (!space.sliced(at).startsWith(showPage(game)))
        return false;
    at += showPage(game).size();
    for (int clear = 0; clear < 3 && space.sliced(at).startsWith(storeA); ++clear) {
        if (!isFlagByte(game, space.sliced(at + 1, 2)))
            return false;
        at += 3;
    }
    if (space[at] != returnOp)
        return false;
    const QByteArrayView rest = space.sliced(at + 1);
    return std::all_of(rest.begin(), rest.end(), [](char byte) { return byte == 0; });
}

} // namespace

std::optional<GameStarterDex> gameStarterDex(QByteArrayView rom)
{
    if (rom.size() < starterDexRoutineOffset + gameRoutineLength)
        return std::nullopt;
    const QByteArrayView routine = rom.sliced(starterDexRoutineOffset, gameRoutineLength);
    const bool shaped = std::all_of(gameRoutineOpcodes.begin(), gameRoutineOpcodes.end(),
                                    [&](const auto &opcode) { return routine[opcode.first] == opcode.second; })
        && routine[returnAt] == returnOp;
    const quint16 flags = wordAt(routine, marksFlagsAt);
    // The marks of No. 151 must still fall within the processor's addresses.
    if (!shaped || wordAt(routine, clearsFlagsAt) != flags || flags > 0x10000 - flagBytes)
        return std::nullopt;
    return GameStarterDex{flags, quint8(routine[predefAt]), wordAt(routine, callAt)};
}

StarterDex layOutStarterDex(QByteArrayView rom, const GameStarterDex &game, const Starters &species)
{
    if (isReleased(species))
        return {predefEntryAt(starterDexRoutineOffset), QByteArray(starterDexSpaceSize, '\0')};
    QByteArray space = routineFor(rom, game, species);
    space.append(starterDexSpaceSize - space.size(), '\0');
    return {predefEntryAt(starterDexSpaceOffset), space};
}

bool starterDexInPlace(QByteArrayView rom, const GameStarterDex &game)
{
    if (rom.size() < starterDexSpaceOffset + starterDexSpaceSize || rom.size() < starterDexPredefEntry + 3)
        return false;
    const QByteArrayView entry = rom.sliced(starterDexPredefEntry, 3);
    if (entry != predefEntryAt(starterDexRoutineOffset) && entry != predefEntryAt(starterDexSpaceOffset))
        return false;
    const QByteArrayView space = rom.sliced(starterDexSpaceOffset, starterDexSpaceSize);
    return std::all_of(space.begin(), space.end(), [](char byte) { return byte == 0; })
        || holdsOurRoutine(game, space);
}
