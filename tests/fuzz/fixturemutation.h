#ifndef QUENVALE_TESTS_FIXTUREMUTATION_H
#define QUENVALE_TESTS_FIXTUREMUTATION_H

#include "codefixture.h"
#include "fuzzinput.h"
#include "romfixture.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// The fixture's Red or Blue as the input chooses, perhaps cut short, with
// bytes of its pieces of the game's code changed as the rest of the input
// says: a byte to choose the piece, one for the offset from it, one for the
// value.
inline QByteArray mutatedFixture(FuzzInput &input)
{
    static const QByteArray red = retailRom(GameVersion::Red);
    static const QByteArray blue = retailRom(GameVersion::Blue);
    static const QList<qint64> pieces = gameCodeOffsets();

    const int choice = input.byte();
    QByteArray rom = choice % 2 ? blue : red;
    if (choice & 2)
        rom.truncate((input.byte() << 16 | input.word()) % (rom.size() + 1));
    while (!input.atEnd()) {
        const qint64 offset = pieces[input.byte() % pieces.size()] + std::int8_t(input.byte());
        const int value = input.byte();
        if (offset >= 0 && offset < rom.size())
            rom[offset] = char(value);
    }
    return rom;
}

#endif
