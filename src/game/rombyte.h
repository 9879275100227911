#ifndef QUENVALE_GAME_ROMBYTE_H
#define QUENVALE_GAME_ROMBYTE_H

#include "game/gametables.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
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

// The name at offset of bytes, up to the end-of-name byte, when that comes
// within length bytes of it and of the end of bytes; nothing otherwise.
inline std::optional<QByteArray> nameAt(QByteArrayView bytes, qint64 offset, int length)
{
    if (offset < 0 || offset >= bytes.size())
        return std::nullopt;
    const QByteArrayView text = bytes.sliced(offset, std::min<qint64>(length + 1, bytes.size() - offset));
    const qsizetype end = text.indexOf(nameEnd);
    if (end < 0)
        return std::nullopt;
    return text.first(end).toByteArray();
}

#endif
