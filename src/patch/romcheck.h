#ifndef QUENVALE_PATCH_ROMCHECK_H
#define QUENVALE_PATCH_ROMCHECK_H

#include "platform/filestore.h"

#include <QByteArrayView>

#include <array>
#include <optional>

// No Game Boy cartridge holds more than 8 MiB.
inline constexpr qint64 maxRomSize = 8 * 1024 * 1024;

// The limit a ROM is opened with: a larger file is refused before it is read.
SizeLimit romSizeLimit();

// The species number of each starter, for the first, second and third field.
using Starters = std::array<quint8, 3>;

// The starters of an English Red or Blue ROM as it stands, read at the
// places of the starter patch table where the game keeps them: each starter
// holds one species number at all of its places. Nothing when the ROM is too
// short for the table or the places of a starter disagree, as they do in
// other games and in other languages.
std::optional<Starters> startersOf(QByteArrayView rom);

#endif
