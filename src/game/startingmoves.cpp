#include "game/startingmoves.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"

#include <algorithm>

std::optional<MoveSlots> startingMoves(QByteArrayView rom, quint8 species, int level)
{
    const std::optional<QByteArrayView> data = baseData(rom, pokedexNumber(rom, species));
    const std::optional<qint64> list = evolutionList(rom, species);
    if (!data || !list)
        return std::nullopt;
    MoveSlots moves;
    for (int slot = 0; slot < int(moves.size()); ++slot)
        moves[slot] = quint8((*data)[levelOneMovesInBaseData + slot]);

    // The game passes the evolutions by going on to the first 0 byte.
    qint64 at = *list;
    while (true) {
        const std::optional<quint8> byte = byteInBank(rom, evolutionBank, at++);
        if (!byte)
            return std::nullopt;
        if (*byte == listEnd)
            break;
    }
    // Then the learnset: a level and a move for each entry.
    while (true) {
        const std::optional<quint8> moveLevel = byteInBank(rom, evolutionBank, at);
        if (!moveLevel)
            return std::nullopt;
        if (*moveLevel == listEnd || *moveLevel > level)
            return moves;
        const std::optional<quint8> move = byteInBank(rom, evolutionBank, at + 1);
        if (!move)
            return std::nullopt;
        at += 2;
        if (std::find(moves.begin(), moves.end(), *move) != moves.end())
            continue; // known already (a move 0 is, while a slot is empty)
        const auto empty = std::find(moves.begin(), moves.end(), quint8(0));
        if (empty != moves.end()) {
            *empty = *move;
        } else {
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            moves.back() = *move;
        }
    }
}

std::optional<quint8> movePower(QByteArrayView rom, quint8 move)
{
    if (move < 1 || move > moveCount)
        return std::nullopt;
    return byteAt(rom, movesOffset + (move - 1) * moveLength + powerInMove);
}

std::optional<bool> canAttack(QByteArrayView rom, const MoveSlots &moves)
{
    bool attacks = false;
    for (const quint8 move : moves) {
        if (move == 0)
            continue;
        const std::optional<quint8> power = movePower(rom, move);
        if (!power)
            return std::nullopt;
        attacks = attacks || *power > 0;
    }
    return attacks;
}
