#include "starters/picturerepair.h"

#include "game/frontpicture.h"
#include "game/rombyte.h"
#include "starters/startertable.h"

#include <QByteArray>

#include <algorithm>

namespace {

bool readsByte(QByteArrayView rom, const PictureByte &byte)
{
    const std::optional<PictureStream> stream = frontPictureStream(rom, byte.picture);
    return stream && byte.offset >= stream->start && byte.offset < stream->end
        && uncompressedFrontPicture(rom, byte.picture)
        && !uncompressPicture(rom.sliced(stream->start, byte.offset - stream->start));
}

} // namespace

bool picturesOverwritten(QByteArrayView rom, const Starters &starters)
{
    const bool pattern = std::all_of(overwrittenPictureBytes.begin(), overwrittenPictureBytes.end(),
                                     [&](const PictureByte &byte) {
                                         return byteAt(rom, byte.offset) == starters[static_cast<std::size_t>(byte.field)];
                                     });
    if (!pattern)
        return false;
    QByteArray repaired = rom.toByteArray();
    for (const PictureByte &byte : overwrittenPictureBytes)
        repaired[byte.offset] = char(byte.retail);
    return std::all_of(overwrittenPictureBytes.begin(), overwrittenPictureBytes.end(),
                       [&](const PictureByte &byte) { return readsByte(repaired, byte); });
}
