#include "starters/starterdex.h"

#include "game/gametables.h"
#include "game/speciesfacts.h"
#include "starters/startertable.h"

#include <algorithm>

namespace {

// The instructions of our routine, in the game's processor's bytes.
constexpr char loadHl = char(0x21);        // ld hl, address
constexpr char bitPrefix = char(0xCB);     // with setBit + 8 * bit: set bit, [hl]
constexpr quint8 setBit = 0xC6;
constexpr char loadA = char(0x3E);         // ld a, value
constexpr char call = char(0xCD);          // call address
constexpr char clearA = char(0xAF);        // xor a
constexpr char storeA = char(0xEA);        // ld [address], a
constexpr char returnOp = char(0xC9);      // ret

constexpr int flagBytes = (lastPokedexNumber + 7) / 8;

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
QByteArray showPage()
{
    return loadA + QByteArray(1, char(showPokedexPagePredef)) + call + littleEndian(predefCall) + clearA;
}

bool isReleased(Starters species)
{
    std::array<quint8, 3> released = releasedStarters;
    std::sort(species.begin(), species.end());
    std::sort(released.begin(), released.end());
    return species == released;
}

QByteArray routineFor(QByteArrayView rom, const Starters &species)
{
    QByteArray marks;
    QByteArray clears;
    for (const quint8 one : species) {
        const int number = pokedexNumber(rom, one);
        if (number < 1 || number > lastPokedexNumber)
            continue;
        const QByteArray flags = littleEndian(quint16(pokedexOwnedFlags + (number - 1) / 8));
        marks += loadHl + flags + bitPrefix + char(setBit + 8 * ((number - 1) % 8));
        clears += storeA + flags;
    }
    return marks + showPage() + clears + returnOp;
}

bool isFlagByte(QByteArrayView bytes)
{
    const quint16 address = quint16(quint8(bytes[0]) | quint8(bytes[1]) << 8);
    return address >= pokedexOwnedFlags && address < pokedexOwnedFlags + flagBytes;
}

// Whether space begins with a routine of ours and holds zeros after it.
bool holdsOurRoutine(QByteArrayView space)
{
    qsizetype at = 0;
    for (int mark = 0; mark < 3 && space.sliced(at).startsWith(loadHl); ++mark) {
        const QByteArrayView instruction = space.sliced(at, 5);
        const quint8 op = quint8(instruction[4]);
        if (!isFlagByte(instruction.sliced(1, 2)) || instruction[3] != bitPrefix || op < setBit || (op - setBit) % 8 != 0)
            return false;
        at += 5;
    }
    if (!space.sliced(at).startsWith(showPage()))
        return false;
    at += showPage().size();
    for (int clear = 0; clear < 3 && space.sliced(at).startsWith(storeA); ++clear) {
        if (!isFlagByte(space.sliced(at + 1, 2)))
            return false;
        at += 3;
    }
    if (space[at] != returnOp)
        return false;
    const QByteArrayView rest = space.sliced(at + 1);
    return std::all_of(rest.begin(), rest.end(), [](char byte) { return byte == 0; });
}

} // namespace

StarterDex layOutStarterDex(QByteArrayView rom, const Starters &species)
{
    if (isReleased(species))
        return {predefEntryAt(starterDexRoutineOffset), QByteArray(starterDexSpaceSize, '\0')};
    QByteArray space = routineFor(rom, species);
    space.append(starterDexSpaceSize - space.size(), '\0');
    return {predefEntryAt(starterDexSpaceOffset), space};
}

bool starterDexInPlace(QByteArrayView rom)
{
    if (rom.size() < starterDexSpaceOffset + starterDexSpaceSize || rom.size() < starterDexPredefEntry + 3)
        return false;
    const QByteArrayView entry = rom.sliced(starterDexPredefEntry, 3);
    if (entry != predefEntryAt(starterDexRoutineOffset) && entry != predefEntryAt(starterDexSpaceOffset))
        return false;
    const QByteArrayView space = rom.sliced(starterDexSpaceOffset, starterDexSpaceSize);
    return std::all_of(space.begin(), space.end(), [](char byte) { return byte == 0; }) || holdsOurRoutine(space);
}
