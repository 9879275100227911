/*
 * Turns a species number into a coloured front picture: frontPictureStream() finds the compressed
 * bytes, uncompressedFrontPicture() decompresses them and checks the size, and frontPicture()
 * places the result in the frame and adds the palette. A step that finds nothing makes the later
 * ones give nothing. No state is kept between calls.
 */
#include "game/frontpicture.h"

#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"

#include <algorithm>

namespace {

constexpr int frameTiles = 7;
constexpr int tileSize = 8;

// A decompressed plane laid into a plane of the frame, which holds its bytes
// the same way, a column after another: the picture's first column from
// tileOffset tiles into the frame, each next one a column of the frame
// further.
std::array<std::uint8_t, frameTiles * frameTiles * tileSize> framePlane(const Bytes &plane, int width, int height,
                                                                       int tileOffset)
{
    // Bytes the picture does not cover stay 0 in both planes, which makes those pixels shade 0.
    std::array<std::uint8_t, frameTiles * frameTiles * tileSize> frame{};
    const int rows = height * tileSize;
    // A frame column is always 56 bytes, a picture column only rows: at height 5 and tileOffset 9,
    // plane byte 40, the top of the second column, goes to (9 + 7) × 8 = 128.
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < rows; ++row)
            frame[std::size_t((tileOffset + column * frameTiles) * tileSize + row)] = plane[std::size_t(column * rows + row)];
    }
    return frame;
}

std::optional<std::array<Rgb, 4>> sgbPalette(ByteView rom, const GameTables &tables, int pokedexNumber)
{
    if (!tables.palettes)
        return std::nullopt;
    const std::optional<std::uint8_t> number = byteAt(rom, tables.palettes->numbers + pokedexNumber);
    if (!number || *number >= sgbPaletteCount)
        return std::nullopt;
    const std::int64_t palette = tables.palettes->palettes + *number * sgbPaletteLength;
    // The whole palette must lie in the ROM, as the loop below uses its four words without a
    // check.
    if (palette + sgbPaletteLength > sizeOf(rom))
        return std::nullopt;
    std::array<Rgb, 4> colours;
    for (int i = 0; i < 4; ++i)
        colours[std::size_t(i)] = sgbColour(*wordAt(rom, palette + 2 * i));
    return colours;
}

} // namespace

// The first rule that holds decides, so the order of the rules matters: a species below two limits
// gets the bank of the earlier one.
int pictureBank(const PictureBanks &banks, std::uint8_t species)
{
    const auto rule = std::find_if(banks.rules.begin(), banks.rules.end(), [&](const PictureBankRule &one) {
        return one.test == PictureBankRule::Test::Equal ? species == one.number : species < one.number;
    });
    return rule == banks.rules.end() ? banks.otherwise : rule->bank;
}

FrameShades placedInFrame(const UncompressedPicture &picture)
{
    // A width of 5 leaves (8 − 5) / 2 = 1 column free, a height of 5 two tiles on top: 7 × 1 + 2 =
    // 9. framePlane() relies on sizes from 1 to 7 to stay inside the frame.
    const int tileOffset = frameTiles * ((8 - picture.width) / 2) + (frameTiles - picture.height);
    const auto low = framePlane(picture.lowPlane, picture.width, picture.height, tileOffset);
    const auto high = framePlane(picture.highPlane, picture.width, picture.height, tileOffset);

    FrameShades shades;
    for (int y = 0; y < pictureFrameSize; ++y) {
        for (int x = 0; x < pictureFrameSize; ++x) {
            // Planes run down columns, shades along rows: x = 10, y = 3 reads byte 56 + 3 = 59,
            // and shift 5 picks its third pixel from the left.
            const int at = x / tileSize * pictureFrameSize + y;
            const int shift = 7 - x % tileSize;
            shades[std::size_t(y * pictureFrameSize + x)] =
                std::uint8_t((low[std::size_t(at)] >> shift & 1) | (high[std::size_t(at)] >> shift & 1) << 1);
        }
    }
    return shades;
}

Rgb sgbColour(std::uint16_t colour)
{
    // The top bits repeated at the bottom fill the 8-bit range: 31 becomes 248 | 7 = 255, and 0
    // stays 0.
    const auto channel = [&](int shift) {
        const int c = colour >> shift & 0x1F;
        return std::uint8_t(c << 3 | c >> 2);
    };
    return {channel(0), channel(5), channel(10)};
}

std::optional<PictureStream> frontPictureStream(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<ByteView> record = baseData(rom, tables, pokedexNumber(rom, tables, species));
    if (!record || !tables.pictureBanks)
        return std::nullopt;
    const std::uint16_t address = *wordAt(*record, frontPictureInBaseData);
    // Outside 0x4000 to 0x7FFF, romOffset() would give an offset in another bank.
    if (address < bankSize || address >= 2 * bankSize)
        return std::nullopt;
    const int bank = pictureBank(*tables.pictureBanks, species);
    const std::int64_t start = romOffset(bank, address);
    const std::int64_t end = std::min(bankEnd(bank), sizeOf(rom));
    if (start >= end)
        return std::nullopt;
    return PictureStream{start, end, (*record)[pictureSizeInBaseData]};
}

std::optional<UncompressedPicture> uncompressedFrontPicture(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<PictureStream> stream = frontPictureStream(rom, tables, species);
    if (!stream)
        return std::nullopt;
    std::optional<UncompressedPicture> picture =
        uncompressPicture(rom.subspan(std::size_t(stream->start), std::size_t(stream->end - stream->start)));
    // The nibbles are the other way round than in the stream's own size byte: 0x65 here means
    // width 5 and height 6, which the stream writes as 0x56.
    if (!picture || picture->width != (stream->size & 0x0F) || picture->height != stream->size >> 4)
        return std::nullopt;
    return picture;
}

std::optional<FrontPicture> frontPicture(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<UncompressedPicture> picture = uncompressedFrontPicture(rom, tables, species);
    if (!picture)
        return std::nullopt;
    const std::optional<std::array<Rgb, 4>> colours = sgbPalette(rom, tables, pokedexNumber(rom, tables, species));
    if (!colours)
        return std::nullopt;
    return FrontPicture{placedInFrame(*picture), *colours};
}
