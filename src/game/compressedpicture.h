#ifndef QUENVALE_GAME_COMPRESSEDPICTURE_H
#define QUENVALE_GAME_COMPRESSEDPICTURE_H

#include "bytes/bytes.h"

#include <optional>

// A picture as the game's decompressor leaves it: width by height tiles of
// 8 × 8 pixels in two bit planes. Each plane holds the picture a column of
// 8 pixels at a time: the column's rows top to bottom, a byte each with its
// leftmost pixel in the high bit, then the next column to the right. The bit
// of the low plane and the bit of the high plane at one place make that
// pixel's shade, from 0, the lightest, to 3, the darkest.
struct UncompressedPicture
{
    int width = 0;  // in tiles, 1 to 7
    int height = 0; // in tiles, 1 to 7
    Bytes lowPlane;
    Bytes highPlane;

    std::uint8_t shade(int x, int y) const;
};

// Decompresses a picture stored in the game's own format: a byte with the
// width (high nibble) and height (low nibble) in tiles; then a bit that tells
// which plane comes first; the first plane; one or two bits for how the
// planes combine; the second plane. A plane is a run of bit pairs, column
// after column, each column's left pair of bits down its rows before the
// next pair, stored as alternate stretches of pairs that are not both zero
// (ended by a zero pair) and counts of zero pairs. The planes then combine
// by delta coding along the rows and XOR, as the game does.
//
// Reads only within stream. Nothing for a stream that ends too early, a size
// of 0 or more than 7 tiles, or a count of zero pairs longer than the
// game's table of counts allows. A count that runs past the end of a plane
// ends there, as in the game.
std::optional<UncompressedPicture> uncompressPicture(ByteView stream);

#endif
