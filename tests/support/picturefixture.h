#ifndef QUENVALE_TESTS_PICTUREFIXTURE_H
#define QUENVALE_TESTS_PICTUREFIXTURE_H

#include "game/frontpicture.h"
#include "pictureencoder.h"

#include <QByteArray>

#include <array>

// The fixture's own front pictures and Super Game Boy palettes, made up
// here, not the game's: a ball in four shades for each Pokédex number, 5, 6
// or 7 tiles across by the number, with the number's bits as dots on it.

PictureShades fixturePicture(int dexNumber);

// How the fixture compresses the picture of a Pokédex number: each of the
// three codings with either plane first, in turn.
PlaneCoding fixtureCoding(int dexNumber);
bool fixtureHighPlaneFirst(int dexNumber);

// The palette the fixture gives a Pokédex number, by its first type.
std::array<Rgb, 4> fixtureColours(int dexNumber);

// The fixture's picture placed in the 7 × 7 frame as the game places it.
FrameShades fixtureFrame(int dexNumber);

// Lays the 151 pictures out in the banks the game looks in, clear of every
// other place the fixture fills, with their sizes and addresses in the base
// data, and the palette numbers and palettes.
void layOutPictures(QByteArray &rom);

// The fixture's pictures of Nidoking and Gastly laid again over the bytes
// that an older table of starter places overwrote, each holding the
// released picture's bytes there and reading them, the way the games lay
// them; their base data point at them. What they clobber of other pictures
// of the bank is left so.
QByteArray withPicturesOverTheirOverwrittenBytes(QByteArray rom);

#endif
