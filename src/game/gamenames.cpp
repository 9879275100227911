#include "game/gamenames.h"

#include "game/gametables.h"
#include "game/rombyte.h"

#include <algorithm>

namespace {

// The name numbered number (from 1) of the list at offset holding count
// names.
std::optional<QByteArray> listedName(QByteArrayView rom, qint64 offset, int count, int number)
{
    if (number < 1 || number > count || offset < 0 || offset >= rom.size())
        return std::nullopt;
    const qint64 bankEnd = (offset / bankSize + 1) * bankSize;
    const QByteArrayView list = rom.sliced(offset, std::min<qint64>(bankEnd, rom.size()) - offset);
    qsizetype start = 0;
    for (int passed = 1; passed < number; ++passed) {
        const qsizetype end = list.indexOf(char(nameEnd), start);
        if (end < 0)
            return std::nullopt;
        start = end + 1;
    }
    return nameAt(list, start, nameBufferLength - 1); // the buffer holds the end too
}

} // namespace

std::optional<QByteArray> moveName(QByteArrayView rom, quint8 move)
{
    return listedName(rom, moveNamesOffset, moveCount, move);
}

std::optional<QByteArray> itemName(QByteArrayView rom, quint8 item)
{
    return listedName(rom, itemNamesOffset, namedItemCount, item);
}
