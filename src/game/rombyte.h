#ifndef QUENVALE_GAME_ROMBYTE_H
#define QUENVALE_GAME_ROMBYTE_H

#include "game/gametables.h"

#include <QByteArrayView>

#include <optional>

// The byte at offset of a ROM; nothing for a place outside it.
inline std::optional<quint8> byteAt(QByteArrayView rom, qint64 offset)
{
    if (offset < 0 || offset >= rom.size())
        return std::nullopt;
    return quint8(rom[offset]);
}

// The byte at offset when it lies in the given bank; nothing outside the
// bank or the ROM.
inline std::optional<quint8> byteInBank(QByteArrayView rom, int bank, qint64 offset)
{
    if (offset < bank * bankSize || offset >= (bank + 1) * bankSize)
        return std::nullopt;
    return byteAt(rom, offset);
}

#endif
