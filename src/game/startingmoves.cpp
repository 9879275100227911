/*
 * Works out the moves a new Pokémon starts with, and whether a set of moves can do damage.
 * startingMoves fills the slots from the base data, then walks the evolution list to reach the
 * learnset stored behind it. canAttack asks movePower about each filled slot. A read that fails
 * gives nothing, never a partial answer.
 */
#include "game/startingmoves.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"

#include <algorithm>

std::optional<MoveSlots> startingMoves(ByteView rom, std::uint8_t species, int level)
{
    // Base data goes by Pokédex number, the list by species number.
    const std::optional<ByteView> data = baseData(rom, pokedexNumber(rom, species));
    const std::optional<std::int64_t> list = evolutionList(rom, species);
    if (!data || !list)
        return std::nullopt;
    MoveSlots moves;
    std::copy_n(data->begin() + levelOneMovesInBaseData, moves.size(), moves.begin());

    // The game passes the evolutions by going on to the first 0 byte.
    std::int64_t at = *list;
    while (true) {
        const std::optional<std::uint8_t> byte = byteInBank(rom, evolutionBank, at++);
        if (!byte)
            return std::nullopt;
        // at has already moved past this 0, so it stands on the learnset's first level.
        if (*byte == listEnd)
            break;
    }
    // Then the learnset: a level and a move for each entry.
    while (true) {
        const std::optional<std::uint8_t> moveLevel = byteInBank(rom, evolutionBank, at);
        if (!moveLevel)
            return std::nullopt;
        // Tested before the move is read, because the end byte has no move after it.
        if (*moveLevel == listEnd || *moveLevel > level)
            return moves;
        const std::optional<std::uint8_t> move = byteInBank(rom, evolutionBank, at + 1);
        if (!move)
            return std::nullopt;
        // Must come before the test for a known move, whose continue would otherwise read the same
        // entry forever.
        at += 2;
        if (std::find(moves.begin(), moves.end(), *move) != moves.end())
            continue; // known already (a move 0 is, while a slot is empty)
        const auto empty = std::find(moves.begin(), moves.end(), 0);
        if (empty != moves.end()) {
            *empty = *move;
        } else {
            // With 1, 2, 3, 4 known, learning 5 leaves 2, 3, 4, 5.
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            moves.back() = *move;
        }
    }
}

std::optional<std::uint8_t> movePower(ByteView rom, std::uint8_t move)
{
    if (move < 1 || move > moveCount)
        return std::nullopt;
    return byteAt(rom, movesOffset + (move - 1) * moveLength + powerInMove);
}

std::optional<bool> canAttack(ByteView rom, const MoveSlots &moves)
{
    bool attacks = false;
    for (const std::uint8_t move : moves) {
        // movePower gives nothing for 0, so an empty slot would otherwise spoil the whole answer.
        if (move == 0)
            continue;
        const std::optional<std::uint8_t> power = movePower(rom, move);
        // There is no early return on a move with power, so an unreadable one after it still
        // counts.
        if (!power)
            return std::nullopt;
        attacks = attacks || *power > 0;
    }
    return attacks;
}
