#include "game/codetrace.h"

#include "game/rombyte.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// How many instructions one reading follows at the most.
constexpr int maxInstructions = 96;

// Where the code at offset at goes on at address when it jumps there, or
// where a relative jump's displacement takes it: within the same bank, or
// the home bank.
std::optional<std::int64_t> absoluteTarget(ByteView rom, std::int64_t at, std::uint16_t address)
{
    return offsetSeenFrom(rom, bankOf(at), address);
}

std::optional<std::int64_t> relativeTarget(ByteView rom, std::int64_t at, std::uint8_t displacement)
{
    const std::int64_t target = at + 2 + std::int8_t(displacement);
    if (bankOf(target) != bankOf(at) || target >= sizeOf(rom))
        return std::nullopt;
    return target;
}

// How an instruction that leaves a as it is goes on: its length, or 0 for
// one that may change a or that this reading does not know.
int lengthKeepingA(std::uint8_t op, std::optional<std::uint8_t> next)
{
    switch (op) {
    case 0x00: // nop
    case 0x02: case 0x12: case 0x22: case 0x32: // ld [bc], a and the like
    case 0x03: case 0x0B: case 0x13: case 0x1B: case 0x23: case 0x2B: case 0x33: case 0x3B: // inc rr, dec rr
    case 0x04: case 0x05: case 0x0C: case 0x0D: case 0x14: case 0x15: // inc r, dec r
    case 0x1C: case 0x1D: case 0x24: case 0x25: case 0x2C: case 0x2D: case 0x34: case 0x35:
    case 0x09: case 0x19: case 0x29: case 0x39: // add hl, rr
    case 0xA7: case 0xB7: // and a, or a
    case 0xC1: case 0xD1: case 0xE1: case 0xC5: case 0xD5: case 0xE5: case 0xF5: // pop, push
    case 0xE2: case 0xF3: case 0xFB: case 0xF9: // ld [c], a; di; ei; ld sp, hl
        return 1;
    case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x36: // ld r, n
    case 0xE0: // ldh [n], a
        return 2;
    case 0x01: case 0x11: case 0x21: case 0x31: // ld rr, nn
    case 0x08: case 0xEA: // ld [nn], sp; ld [nn], a
        return 3;
    case 0xCB: // bit n, r, and the other prefixed instructions on a register other than a
        return next && ((*next & 0xC0) == 0x40 || (*next & 0x07) != 0x07) ? 2 : 0;
    default:
        break;
    }
    // ld r, r' into a register other than a; cp r
    if ((op >= 0x40 && op < 0x78 && op != 0x76) || (op >= 0xB8 && op <= 0xBF))
        return 1;
    return 0;
}

} // namespace

std::vector<std::int64_t> comparedOperands(ByteView rom, std::int64_t from)
{
    std::vector<std::int64_t> operands;
    std::vector<std::int64_t> pending{from};
    std::vector<std::int64_t> seen;
    int steps = 0;
    while (!pending.empty() && steps < maxInstructions) {
        std::int64_t at = pending.back();
        pending.pop_back();
        while (steps++ < maxInstructions) {
            if (std::find(seen.begin(), seen.end(), at) != seen.end())
                break;
            seen.push_back(at);
            const std::optional<std::uint8_t> op = byteAt(rom, at);
            const std::optional<std::uint8_t> next = byteAt(rom, at + 1);
            const std::optional<std::uint16_t> word = wordAt(rom, at + 1);
            if (!op)
                break;
            std::optional<std::int64_t> branch;
            std::optional<std::int64_t> onward;
            switch (*op) {
            case 0xFE: // cp n
                if (!next)
                    break;
                operands.push_back(at + 1);
                onward = at + 2;
                break;
            case 0x18: // jr
                onward = next ? relativeTarget(rom, at, *next) : std::nullopt;
                break;
            case 0x20: case 0x28: case 0x30: case 0x38: // jr cc
                branch = next ? relativeTarget(rom, at, *next) : std::nullopt;
                onward = at + 2;
                break;
            case 0xC3: // jp
                onward = word ? absoluteTarget(rom, at, *word) : std::nullopt;
                break;
            case 0xC2: case 0xCA: case 0xD2: case 0xDA: // jp cc
                branch = word ? absoluteTarget(rom, at, *word) : std::nullopt;
                onward = at + 3;
                break;
            case 0xC0: case 0xC8: case 0xD0: case 0xD8: // ret cc
                onward = at + 1;
                break;
            default:
                if (const int length = lengthKeepingA(*op, next))
                    onward = at + length;
                break;
            }
            if (branch)
                pending.push_back(*branch);
            // What follows the end of a bank is not the next bank.
            if (!onward || bankOf(*onward) != bankOf(at))
                break;
            at = *onward;
        }
    }
    std::sort(operands.begin(), operands.end());
    return operands;
}

std::vector<ConstantStore> constantStores(ByteView rom, std::int64_t from)
{
    // A register's constant and the offset of the byte it came from.
    struct Held
    {
        std::uint8_t value;
        std::int64_t source;
    };
    // b, c, d, e, h, l, [hl] (never held), a: the processor's order.
    std::array<std::optional<Held>, 8> registers;
    constexpr std::size_t a = 7, memory = 6;
    std::optional<std::uint16_t> hl;
    std::vector<ConstantStore> stores;
    const auto store = [&](std::optional<std::uint16_t> address, const std::optional<Held> &held) {
        if (address && held)
            stores.push_back({*address, held->value, held->source});
    };

    std::int64_t at = from;
    for (int steps = 0; steps < maxInstructions; ++steps) {
        const std::optional<std::uint8_t> op = byteInBank(rom, bankOf(from), at);
        const std::optional<std::uint8_t> next = byteAt(rom, at + 1);
        const std::optional<std::uint16_t> word = wordAt(rom, at + 1);
        if (!op)
            break;
        const std::uint8_t code = *op;
        if (code == 0x3E || code == 0x06 || code == 0x0E || code == 0x16 || code == 0x1E || code == 0x26
            || code == 0x2E) { // ld r, n
            if (!next)
                break;
            const std::size_t target = code >> 3 & 7;
            registers[target] = Held{*next, at + 1};
            if (target == 4 || target == 5)
                hl.reset();
            at += 2;
        } else if (code >= 0x40 && code < 0x80 && code != 0x76) { // ld r, r'
            const std::size_t target = code >> 3 & 7, source = code & 7;
            if (target == memory)
                store(hl, registers[source]);
            else
                registers[target] = source == memory ? std::nullopt : registers[source];
            if (target == 4 || target == 5)
                hl.reset();
            at += 1;
        } else if (code == 0xEA && word) { // ld [nn], a
            store(word, registers[a]);
            at += 3;
        } else if (code == 0xE0 && next) { // ldh [n], a
            store(std::uint16_t(0xFF00 | *next), registers[a]);
            at += 2;
        } else if (code == 0x22 || code == 0x32) { // ld [hl+], a; ld [hl-], a
            store(hl, registers[a]);
            if (hl)
                hl = std::uint16_t(*hl + (code == 0x22 ? 1 : -1));
            at += 1;
        } else if (code == 0x36 && next) { // ld [hl], n
            store(hl, Held{*next, at + 1});
            at += 2;
        } else if (code == 0x21 && word) { // ld hl, nn
            hl = *word;
            registers[4].reset();
            registers[5].reset();
            at += 3;
        } else if (code == 0x23 || code == 0x2B) { // inc hl, dec hl
            if (hl)
                hl = std::uint16_t(*hl + (code == 0x23 ? 1 : -1));
            at += 1;
        } else if ((code == 0xFA && word) || (code == 0xF0 && next) || code == 0xAF) { // a from memory; xor a
            registers[a].reset();
            at += code == 0xFA ? 3 : code == 0xF0 ? 2 : 1;
        } else if (code == 0x00) {
            at += 1;
        } else if (code == 0x18 && next) {
            const std::optional<std::int64_t> target = relativeTarget(rom, at, *next);
            if (!target)
                break;
            at = *target;
        } else if (code == 0xC3 && word) {
            const std::optional<std::int64_t> target = absoluteTarget(rom, at, *word);
            if (!target || bankOf(*target) != bankOf(from))
                break;
            at = *target;
        } else {
            break;
        }
    }
    return stores;
}
