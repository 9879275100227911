#ifndef QUENVALE_TESTS_PICTUREENCODER_H
#define QUENVALE_TESTS_PICTUREENCODER_H

#include <QByteArray>

// A picture of width × height tiles of 8 × 8 pixels: a shade from 0 (the
// lightest) to 3 for each pixel, row after row.
struct PictureShades
{
    int width;
    int height;
    QByteArray shades;

    int shade(int x, int y) const { return shades[y * width * 8 + x]; }
};

// How the game combines the two planes of a compressed picture: both delta
// coded; the first delta coded and the second XOR it; both delta coded and
// the second XOR the first.
enum class PlaneCoding { BothDelta = 0, SecondXor = 1, BothDeltaSecondXor = 2 };

// The picture compressed in the game's format, with the given coding, the
// high plane first or the low one. Written for the tests and the fixture
// from the format as the game reads it, apart from the program's decoder.
QByteArray compressPicture(const PictureShades &picture, PlaneCoding coding, bool highPlaneFirst);

#endif
