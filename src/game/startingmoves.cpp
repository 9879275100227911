/*
 * Works out the moves a new Pokémon starts with, and whether a set of moves has any power.
 * startingMoves() fills the slots from the base data, then walks the learnset that follows the
 * evolutions; canAttack() takes such slots and asks movePower() about them. A failed read gives
 * nothing, not a partial answer.
 */
#include "game/startingmoves.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"

#include <algorithm>

std::optional<MoveSlots> startingMoves(ByteView rom, const GameTables &tables, std::uint8_t species, int level)
{
    const std::optional<ByteView> data = baseData(rom, tables, pokedexNumber(rom, tables, species));
    const std::optional<std::int64_t> list = evolutionList(rom, tables, species);
    if (!data || !list)
        return std::nullopt;
    const int bank = tables.evolutions->bank;
    MoveSlots moves;
    std::copy_n(data->begin() + levelOneMovesInBaseData, moves.size(), moves.begin());

    // The game passes the evolutions by going on to the first 0 byte.
    std::int64_t at = *list;
    // This leaves at one past the 0 byte, on the learnset's first level.
    while (true) {
        const std::optional<std::uint8_t> byte = byteInBank(rom, bank, at++);
        if (!byte)
            return std::nullopt;
        if (*byte == listEnd)
            break;
    }
    // Then the learnset: a level and a move for each entry.
    while (true) {
        const std::optional<std::uint8_t> moveLevel = byteInBank(rom, bank, at);
        if (!moveLevel)
            return std::nullopt;
        // The end byte needs its own test, since read as level 0 it would not be above the level.
        if (*moveLevel == listEnd || *moveLevel > level)
            return moves;
        const std::optional<std::uint8_t> move = byteInBank(rom, bank, at + 1);
        if (!move)
            return std::nullopt;
        // This must come before the continue, or a known move would be read again forever.
        at += 2;
        if (std::find(moves.begin(), moves.end(), *move) != moves.end())
            continue; // known already (a move 0 is, while a slot is empty)
        const auto empty = std::find(moves.begin(), moves.end(), 0);
        if (empty != moves.end()) {
            *empty = *move;
        } else {
            // Slots 1, 2, 3, 4 learning 5 become 2, 3, 4, 1 and then 2, 3, 4, 5.
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            moves.back() = *move;
        }
    }
}

std::optional<std::uint8_t> movePower(ByteView rom, const GameTables &tables, std::uint8_t move)
{
    if (move < 1 || move > moveCount || !tables.moves)
        return std::nullopt;
    return byteAt(rom, *tables.moves + (move - 1) * moveLength + powerInMove);
}

std::optional<bool> canAttack(ByteView rom, const GameTables &tables, const MoveSlots &moves)
{
    bool attacks = false;
    for (const std::uint8_t move : moves) {
        // movePower() gives nothing for 0, so an empty slot would spoil the answer.
        if (move == 0)
            continue;
        const std::optional<std::uint8_t> power = movePower(rom, tables, move);
        if (!power)
            return std::nullopt;
        // The loop goes on after a hit, so a later unreadable power still gives nothing.
        attacks = attacks || *power > 0;
    }
    return attacks;
}
