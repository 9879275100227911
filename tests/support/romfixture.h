#ifndef QUENVALE_TESTS_ROMFIXTURE_H
#define QUENVALE_TESTS_ROMFIXTURE_H

#include "bytes/bytes.h"
#include "starters/stages.h"

#include <QByteArray>
#include <QString>

// Size of the smallest file that takes every write common to Red and Blue.
inline constexpr qint64 fullRomSize = 0x61459;

// Size of the smallest file that can look like English Red or Blue.
inline constexpr qint64 recognisableRomSize = 0x75FA8;

// The size of the English Red and Blue ROMs.
inline constexpr qint64 retailRomSize = 0x100000;

// A ROM image of the given size filled with bytes that vary from offset to
// offset, so that a write anywhere shows. It does not look like Red or Blue.
QByteArray romImage(qint64 size);

// A ROM image laid out as English Red or Blue are where the starter change
// looks: the game's title in the header (none for Unknown, where Red's
// places are laid), Charmander (B0), Squirtle (B1) and Bulbasaur (99) at
// every place of the first, second and third starter, their evolved forms in
// the rival's later parties, Oak's three questions, the six bytes of the
// pictures of Nidoking and Gastly as released, the game's tables of species
// names, Pokédex numbers, base stats, both types, type names, evolutions
// (the stone of its type for an item), level-1 moves and learnsets, a few
// moves with their names and powers and the names of the stones, the
// fixture's own front pictures and palettes (see picturefixture.h), and a
// right global checksum; elsewhere as romImage(). What does not fit in size
// is left out.
QByteArray retailRom(GameVersion version = GameVersion::Red, qint64 size = retailRomSize);

// The game's text bytes for plain text: "#" is its "POKé" character, "|" the
// next line, "^" a new line that scrolls the box, "$" the end of a text.
// Every text begins with its start byte.
QByteArray gameText(const QByteArray &text);

// Oak's question for a ball that gives a species of the given type ("fire")
// and name, in the game's text bytes; the short one when type is empty.
QByteArray oakQuestion(const QByteArray &type, const QByteArray &name);

// The title of a ROM header replaced with title.
QByteArray withTitle(QByteArray rom, const QByteArray &title);

// What a change to the three bytes makes of original: they are written at
// every place the ROM's game takes (see profileOf()) that holds one of its
// starters (the released ones where it is not recognised), each the byte of
// the starter it holds; and a recognised ROM laid out as retailRom() whose
// balls now give other species gets Oak's questions and the rival's later
// parties for them and its global checksum set. The pictures are not
// touched.
QByteArray patched(QByteArray original, quint8 first, quint8 second, quint8 third);

// Loads the ROM at path, performs the five stages with the field texts,
// checks that the file still holds what was loaded and saves it back, as the
// program does from "Open rom" to OK. A file changed in between is left
// alone. On failure returns false with the reason in *why.
bool patchRomFile(const QString &path, const FieldTexts &texts, QString *why);

// What patchRomFile() makes of a file holding original, read back; a null
// array on failure with the reason in *why.
QByteArray changedAsFile(const QByteArray &original, const FieldTexts &texts, QString *why);

// The core's bytes and text as Qt's, to compare and print them.
QByteArray arrayOf(ByteView bytes);
std::optional<QByteArray> optionalArrayOf(const std::optional<Bytes> &bytes);
std::optional<QString> textOf(const std::optional<std::string> &text);

// Writes bytes to path, replacing it; returns false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

// The whole contents of path, or a null array when it cannot be read.
QByteArray readFile(const QString &path);

#endif
