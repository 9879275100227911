#ifndef QUENVALE_GAME_ROMBYTE_H
#define QUENVALE_GAME_ROMBYTE_H

#include <QByteArrayView>

#include <optional>

// The byte at offset of a ROM; nothing for a place outside it.
inline std::optional<quint8> byteAt(QByteArrayView rom, qint64 offset)
{
    if (offset < 0 || offset >= rom.size())
        return std::nullopt;
    return quint8(rom[offset]);
}

#endif
