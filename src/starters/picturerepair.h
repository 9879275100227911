#ifndef QUENVALE_STARTERS_PICTUREREPAIR_H
#define QUENVALE_STARTERS_PICTUREREPAIR_H

#include "bytes/bytes.h"
#include "starters/romprofile.h"

// Whether the bytes of overwrittenPictureBytes are the pictures' bytes that
// an older table of starter places overwrote with the given starters: each
// holds the starter of its field, and with the pictures' own bytes back the
// front pictures of Nidoking and Gastly, found through the ROM's base data,
// read whole at the size it gives them and read those bytes (a picture cut
// short before one of its bytes does not read). Only then may the pictures
// be given their bytes back.
bool picturesOverwritten(ByteView rom, const Starters &starters);

#endif
