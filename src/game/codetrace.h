#ifndef QUENVALE_GAME_CODETRACE_H
#define QUENVALE_GAME_CODETRACE_H

#include "bytes/bytes.h"

#include <cstdint>
#include <vector>

// The game's code read as the Game Boy's processor runs it, for what it does
// with a value in its accumulator (a), whatever other instructions a build
// puts around the ones that matter. Each reading follows the code within
// the bank it starts in (and the home bank, which every bank sees) for a
// bounded number of instructions.

// The offsets of the operands of the comparisons (cp n) that the code from
// offset from on makes while a still holds what it held there: it follows
// both ways of every conditional jump and return, and stops on each way at
// an instruction that may change a (a load into a, arithmetic on it, a call)
// or at one it does not know.
std::vector<std::int64_t> comparedOperands(ByteView rom, std::int64_t from);

// A constant that code stores in memory: at which address, the value, and
// the offset of the byte it came from (the operand of the load that put it
// in a register).
struct ConstantStore
{
    std::uint16_t address;
    std::uint8_t value;
    std::int64_t source;
};

// The constants stored in memory by the code from offset from on, straight
// on through its unconditional jumps, up to the first instruction it does
// not follow (a call, a conditional jump, a return), in the order it stores
// them. It follows the loads of constants into a and the other registers
// (ld r, n), the copies between them (ld r, r') and the stores of a (ld
// [nn], a; ldh [n], a; ld [hl], a; ld [hl+], a) and of constants (ld [hl],
// n); a load from memory leaves the register unknown.
std::vector<ConstantStore> constantStores(ByteView rom, std::int64_t from);

#endif
