/*
 * Builds and recognises a small machine routine that marks the chosen species as owned, shows the
 * Pokédex page and clears the marks again. gameStarterDex takes the addresses it needs from the
 * game's own routine, starterDexInPlace checks that the ROM's bytes may be replaced, and
 * layOutStarterDex returns the new predef entry and space without writing them. routineFor and
 * holdsOurRoutine must agree on the routine's form, or a ROM changed once could not be changed
 * again.
 */
#include "starters/starterdex.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"
#include "starters/starterstructure.h"
#include "starters/startertable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The instructions of the routines, in the game's processor's bytes.
constexpr std::uint8_t loadHl = 0x21;    // ld hl, address
constexpr std::uint8_t bitPrefix = 0xCB; // with setBit + 8 * bit: set bit, [hl]
constexpr std::uint8_t setBit = 0xC6;
constexpr std::uint8_t loadA = 0x3E;     // ld a, value
constexpr std::uint8_t call = 0xCD;      // call address
constexpr std::uint8_t clearA = 0xAF;    // xor a
constexpr std::uint8_t storeA = 0xEA;    // ld [address], a
constexpr std::uint8_t returnOp = 0xC9;  // ret

// One bit for each number, rounded up to whole bytes: 151 numbers take (151 + 7) / 8 = 19 bytes.
constexpr int flagBytes = (lastPokedexNumber + 7) / 8;

void append(Bytes &bytes, std::initializer_list<std::uint8_t> more)
{
    bytes.insert(bytes.end(), more);
}

std::uint8_t low(std::uint16_t value)
{
    return std::uint8_t(value & 0xFF);
}

std::uint8_t high(std::uint16_t value)
{
    return std::uint8_t(value >> 8);
}

// An entry is three bytes: the bank, then the address within it, low byte first.
Bytes predefEntryAt(std::int64_t routineOffset)
{
    const std::uint16_t address = bankAddress(routineOffset);
    return {std::uint8_t(bankOf(routineOffset)), low(address), high(address)};
}

// The call of the page itself, between the marks and the clears.
Bytes showPage(const GameStarterDex &game)
{
    // The closing xor a belongs to the clears: each of them stores A, which must be zero by then.
    return {loadA, game.pagePredef, call, low(game.predefCall), high(game.predefCall), clearA};
}

// Both sides are sorted, so the released species count as released in whichever order the balls
// give them. species is a copy, and the caller's order is kept.
bool isReleased(Starters species)
{
    std::array<std::uint8_t, 3> released = releasedStarters;
    std::sort(species.begin(), species.end());
    std::sort(released.begin(), released.end());
    return species == released;
}

// At its longest the routine takes 3 * 5 bytes of marks, 6 for the page, 3 * 3 of clears and 1 for
// ret, 31 in all.
Bytes routineFor(ByteView rom, const GameStarterDex &game, const Starters &species)
{
    const GameTables tables = findGameTables(rom);
    Bytes marks;
    Bytes clears;
    for (const std::uint8_t one : species) {
        const int number = pokedexNumber(rom, tables, one);
        // A species without a usable number gets neither mark nor clear, so the routine may hold
        // fewer than three of each.
        if (number < 1 || number > lastPokedexNumber)
            continue;
        const std::uint16_t flags = std::uint16_t(game.ownedFlags + (number - 1) / 8);
        // Numbers count from 1 and bits from 0. No. 25 gives 24, so its mark is in byte 24 / 8 =
        // 3, bit 0, with the opcode C6; No. 4 is in byte 0, bit 3, with C6 + 24 = DE.
        append(marks, {loadHl, low(flags), high(flags), bitPrefix, std::uint8_t(setBit + 8 * ((number - 1) % 8))});
        append(clears, {storeA, low(flags), high(flags)});
    }
    Bytes routine = marks;
    const Bytes page = showPage(game);
    routine.insert(routine.end(), page.begin(), page.end());
    routine.insert(routine.end(), clears.begin(), clears.end());
    routine.push_back(returnOp);
    return routine;
}

// bytes must hold at least two bytes, since the word is used unchecked.
bool isFlagByte(const GameStarterDex &game, ByteView bytes)
{
    const std::uint16_t address = *wordAt(bytes, 0);
    return address >= game.ownedFlags && address < game.ownedFlags + flagBytes;
}

// Whether space begins with a routine of ours and holds zeros after it.
bool holdsOurRoutine(const GameStarterDex &game, ByteView space)
{
    std::size_t at = 0;
    for (int mark = 0; mark < 3 && space[at] == loadHl; ++mark) {
        const ByteView instruction = space.subspan(at, 5);
        // Only C6, CE and so on up to FE pass: these set one of the bits 0 to 7 at [hl], the forms
        // routineFor writes.
        const std::uint8_t op = instruction[4];
        if (!isFlagByte(game, instruction.subspan(1, 2)) || instruction[3] != bitPrefix || op < setBit
            || (op - setBit) % 8 != 0)
            return false;
        at += 5;
    }
    const Bytes page = showPage(game);
    if (!startsWith(space.subspan(at), page))
        return false;
    at += page.size();
    for (int clear = 0; clear < 3 && space[at] == storeA; ++clear) {
        if (!isFlagByte(game, space.subspan(at + 1, 2)))
            return false;
        at += 3;
    }
    if (space[at] != returnOp)
        return false;
    const ByteView rest = space.subspan(at + 1);
    return std::all_of(rest.begin(), rest.end(), [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

std::optional<GameStarterDex> gameStarterDex(ByteView rom, const StarterDexPlace &place)
{
    const std::optional<ShapeMatch> routine = matchAt(rom, place.routine, starterDexRoutine);
    // The marks of No. 151 must still fall within the processor's addresses.
    if (!routine || routine->word('F') > 0x10000 - flagBytes)
        return std::nullopt;
    return GameStarterDex{routine->word('F'), routine->byte('D'), routine->word('P')};
}

StarterDex layOutStarterDex(ByteView rom, const StarterDexPlace &place, const GameStarterDex &game,
                            const Starters &species)
{
    // With the released species no routine of ours is needed: the entry points back to the game's
    // routine and the space is zeroed, which also undoes an earlier change.
    if (isReleased(species))
        return {predefEntryAt(place.routine), Bytes(starterDexSpaceSize, 0)};
    Bytes space = routineFor(rom, game, species);
    // The zeros after ret are part of the form, as holdsOurRoutine demands them.
    space.resize(starterDexSpaceSize, 0);
    return {predefEntryAt(place.space), space};
}

bool starterDexInPlace(ByteView rom, const StarterDexPlace &place, const GameStarterDex &game)
{
    // Comes first because the subspans below need these bytes to exist.
    if (sizeOf(rom) < place.space + starterDexSpaceSize || sizeOf(rom) < place.predefEntry + 3)
        return false;
    const GameTables tables = findGameTables(rom);
    // The ROM's Pokédex numbers of the released starters are among those the
    // game's routine marks: the table our routine takes its marks from is
    // the game's.
    const std::optional<ShapeMatch> routine = matchAt(rom, place.routine, starterDexRoutine);
    const auto marked = [&](std::uint8_t species) {
        const int number = pokedexNumber(rom, tables, species);
        // M is a single byte of marks, so only numbers 1 to 8 can be tested; No. 4 looks at bit 3.
        return number >= 1 && number <= 8 && (routine->byte('M') >> (number - 1) & 1);
    };
    // routine is tested before all_of because marked reads it unchecked.
    if (!routine || !std::all_of(releasedStarters.begin(), releasedStarters.end(), marked))
        return false;
    const ByteView entry = rom.subspan(std::size_t(place.predefEntry), 3);
    // The entry may point to the game's routine or to ours, so a ROM already changed is accepted
    // too.
    if (!sameBytes(entry, predefEntryAt(place.routine)) && !sameBytes(entry, predefEntryAt(place.space)))
        return false;
    const ByteView space = rom.subspan(std::size_t(place.space), starterDexSpaceSize);
    return std::all_of(space.begin(), space.end(), [](std::uint8_t byte) { return byte == 0; })
        || holdsOurRoutine(game, space);
}
