/*
 * Decides whether certain picture bytes were overwritten by starters, by undoing the change in a
 * copy and testing the pictures there. The cheap comparison of bytes runs first, and the ROM
 * itself is never written.
 */
#include "starters/picturerepair.h"

#include "game/frontpicture.h"
#include "game/rombyte.h"
#include "starters/startertable.h"

#include <algorithm>

namespace {

bool readsByte(ByteView rom, const GameTables &tables, const PictureByte &byte)
{
    const std::optional<PictureStream> stream = frontPictureStream(rom, tables, byte.picture);
    // The end is exclusive. The picture must uncompress whole, yet fail when cut just before the
    // byte, which shows that the byte is really read.
    return stream && byte.offset >= stream->start && byte.offset < stream->end
        && uncompressedFrontPicture(rom, tables, byte.picture)
        && !uncompressPicture(rom.subspan(std::size_t(stream->start), std::size_t(byte.offset - stream->start)));
}

} // namespace

bool picturesOverwritten(ByteView rom, const Starters &starters)
{
    const bool pattern = std::all_of(overwrittenPictureBytes.begin(), overwrittenPictureBytes.end(),
                                     [&](const PictureByte &byte) {
                                         return byteAt(rom, byte.offset) == starters[static_cast<std::size_t>(byte.field)];
                                     });
    if (!pattern)
        return false;
    Bytes repaired(rom.begin(), rom.end());
    for (const PictureByte &byte : overwrittenPictureBytes)
        repaired[std::size_t(byte.offset)] = byte.retail;
    // The tables are searched in the repaired copy, the same bytes the pictures are then read
    // from.
    const GameTables tables = findGameTables(repaired);
    return std::all_of(overwrittenPictureBytes.begin(), overwrittenPictureBytes.end(),
                       [&](const PictureByte &byte) { return readsByte(repaired, tables, byte); });
}
