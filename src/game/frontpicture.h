#ifndef QUENVALE_GAME_FRONTPICTURE_H
#define QUENVALE_GAME_FRONTPICTURE_H

#include "bytes/bytes.h"
#include "game/compressedpicture.h"
#include "game/tablefinder.h"

#include <array>
#include <optional>

// A Pokémon's front picture as the game shows it, read from the tables
// findGameTables() found in a ROM.

// The frame the game draws a front picture in: 7 × 7 tiles, 56 pixels each way.
inline constexpr int pictureFrameSize = 56;

using FrameShades = std::array<std::uint8_t, pictureFrameSize * pictureFrameSize>;

struct Rgb
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct FrontPicture
{
    FrameShades shades;         // row after row, from 0, the lightest, to 3
    std::array<Rgb, 4> colours; // the colour of each shade, from 0 to 3
};

// The bank that holds a species' front picture, as the game decides it.
int pictureBank(const PictureBanks &banks, std::uint8_t species);

// A decompressed picture placed in the frame as the game places it:
// (8 − width) div 2 tiles from the left and 7 − height from the top.
FrameShades placedInFrame(const UncompressedPicture &picture);

// A Super Game Boy colour of 15 bits as 8-bit channels: a channel c of 5
// bits becomes (c << 3) | (c >> 2).
Rgb sgbColour(std::uint16_t colour);

// Where a species' compressed front picture lies: from its start, by the
// address in its base data and the bank the game decides, to the end of that
// bank or of the ROM; and the size in tiles its base data gives it (high
// nibble height, low nibble width). Nothing for a number that is no Pokémon,
// where the Pokédex numbers, the base data or the pictures' banks were not
// found, or when its base data or the start lies outside the ROM or the bank.
struct PictureStream
{
    std::int64_t start;
    std::int64_t end;
    std::uint8_t size;
};
std::optional<PictureStream> frontPictureStream(ByteView rom, const GameTables &tables, std::uint8_t species);

// The species' front picture as the game decompresses it, when it can be read
// and has the size its base data gives it.
std::optional<UncompressedPicture> uncompressedFrontPicture(ByteView rom, const GameTables &tables, std::uint8_t species);

// The species' front picture in the colours its Super Game Boy palette gives
// it. Nothing for a number that is no Pokémon, where a table it needs was
// not found, when its base data, picture
// address, bank, compressed picture, palette number or palette lies outside
// the ROM or cannot be read, or when the picture's size is not the one its
// base data gives (high nibble height, low nibble width), as it is for every
// picture of the games: the game would draw such a picture in pieces.
std::optional<FrontPicture> frontPicture(ByteView rom, const GameTables &tables, std::uint8_t species);

#endif
