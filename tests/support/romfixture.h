#ifndef QUENVALE_TESTS_ROMFIXTURE_H
#define QUENVALE_TESTS_ROMFIXTURE_H

#include <QByteArray>
#include <QString>

#include "patch/starterpatch.h"

// Size of the smallest ROM that takes every write of the starter patch.
inline constexpr qint64 fullRomSize = 0x3A21C;

// The size of the English Red and Blue ROMs.
inline constexpr qint64 retailRomSize = 0x100000;

// A ROM image of the given size filled with bytes that vary from offset to
// offset, so that a write anywhere shows. It does not look like Red or Blue.
QByteArray romImage(qint64 size);

// A ROM image laid out as English Red or Blue are where the starter patch
// looks: Charmander (B0), Squirtle (B1) and Bulbasaur (99) at the places of
// the first, second and third starter; elsewhere as romImage().
QByteArray retailRom(qint64 size = retailRomSize);

// original with the three field bytes written at every place of the starter
// patch; original must be a full-size ROM.
QByteArray patched(QByteArray original, quint8 first, quint8 second, quint8 third);

// Loads the ROM at path, performs the five stages with the field texts and
// saves it back, as the program does from "Open rom" to OK. On failure
// returns false with the reason in *why.
bool patchRomFile(const QString &path, const FieldTexts &texts, QString *why);

// Writes bytes to path, replacing it; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// The whole contents of path, or a null array when it cannot be read.
QByteArray readFile(const QString &path);

#endif
