#ifndef QUENVALE_JOHTO_JOHTOPICTURE_H
#define QUENVALE_JOHTO_JOHTOPICTURE_H

#include "bytes/bytes.h"
#include "game/frontpicture.h"
#include "johto/johtolayout.h"

#include <cstdint>
#include <optional>

// A species' front picture in a Gold, Silver or Crystal ROM as the battle
// draws it: the first frame (the first width × width tiles the picture
// decompresses to, in columns), Unown in form A, placed in the 7 × 7 frame as
// the game pads a smaller one (placedInFrame's rule), in the species' normal
// palette: white, its two colours and black. Nothing for a number that is no
// species, for a size other than 5 to 7 tiles, a pointer or bank outside the
// ROM, a picture that does not decompress (lzdecompress.h) or is too short
// for its size, or a palette outside the ROM.
std::optional<FrontPicture> johtoFrontPicture(ByteView rom, const JohtoTables &tables,
                                              const JohtoPictureTables &pictures, std::uint8_t species);

#endif
