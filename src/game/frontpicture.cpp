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
std::array<quint8, frameTiles * frameTiles * tileSize> framePlane(const QByteArray &plane, int width, int height,
                                                                  int tileOffset)
{
    std::array<quint8, frameTiles * frameTiles * tileSize> frame{};
    const int rows = height * tileSize;
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < rows; ++row)
            frame[(tileOffset + column * frameTiles) * tileSize + row] = quint8(plane[column * rows + row]);
    }
    return frame;
}

std::optional<std::array<Rgb, 4>> sgbPalette(QByteArrayView rom, int pokedexNumber)
{
    const std::optional<quint8> number = byteAt(rom, pokemonPaletteNumbersOffset + pokedexNumber);
    if (!number || *number >= sgbPaletteCount)
        return std::nullopt;
    const qint64 palette = sgbPalettesOffset + *number * sgbPaletteLength;
    if (palette + sgbPaletteLength > rom.size())
        return std::nullopt;
    std::array<Rgb, 4> colours;
    for (int i = 0; i < 4; ++i)
        colours[i] = sgbColour(quint16(quint8(rom[palette + 2 * i]) | quint8(rom[palette + 2 * i + 1]) << 8));
    return colours;
}

} // namespace

int pictureBank(quint8 species)
{
    if (species == mewSpecies)
        return mewPictureBank;
    if (species == fossilKabutopsSpecies)
        return fossilKabutopsPictureBank;
    const auto bank = std::find_if(pictureBanks.begin(), pictureBanks.end(),
                                   [&](const PictureBank &limit) { return species < limit.below; });
    return bank == pictureBanks.end() ? lastPictureBank : bank->bank;
}

FrameShades placedInFrame(const UncompressedPicture &picture)
{
    const int tileOffset = frameTiles * ((8 - picture.width) / 2) + (frameTiles - picture.height);
    const auto low = framePlane(picture.lowPlane, picture.width, picture.height, tileOffset);
    const auto high = framePlane(picture.highPlane, picture.width, picture.height, tileOffset);

    FrameShades shades;
    for (int y = 0; y < pictureFrameSize; ++y) {
        for (int x = 0; x < pictureFrameSize; ++x) {
            const int at = x / tileSize * pictureFrameSize + y;
            const int shift = 7 - x % tileSize;
            shades[y * pictureFrameSize + x] = quint8((low[at] >> shift & 1) | (high[at] >> shift & 1) << 1);
        }
    }
    return shades;
}

Rgb sgbColour(quint16 colour)
{
    const auto channel = [&](int shift) {
        const int c = colour >> shift & 0x1F;
        return quint8(c << 3 | c >> 2);
    };
    return {channel(0), channel(5), channel(10)};
}

std::optional<PictureStream> frontPictureStream(QByteArrayView rom, quint8 species)
{
    const std::optional<QByteArrayView> record = baseData(rom, pokedexNumber(rom, species));
    if (!record)
        return std::nullopt;
    const quint16 address = quint16(quint8((*record)[frontPictureInBaseData])
                                    | quint8((*record)[frontPictureInBaseData + 1]) << 8);
    if (address < bankSize || address >= 2 * bankSize)
        return std::nullopt;
    const int bank = pictureBank(species);
    const qint64 start = romOffset(bank, address);
    const qint64 end = std::min<qint64>((bank + 1) * bankSize, rom.size());
    if (start >= end)
        return std::nullopt;
    return PictureStream{start, end, quint8((*record)[pictureSizeInBaseData])};
}

std::optional<UncompressedPicture> uncompressedFrontPicture(QByteArrayView rom, quint8 species)
{
    const std::optional<PictureStream> stream = frontPictureStream(rom, species);
    if (!stream)
        return std::nullopt;
    std::optional<UncompressedPicture> picture = uncompressPicture(rom.sliced(stream->start, stream->end - stream->start));
    if (!picture || picture->width != (stream->size & 0x0F) || picture->height != stream->size >> 4)
        return std::nullopt;
    return picture;
}

std::optional<FrontPicture> frontPicture(QByteArrayView rom, quint8 species)
{
    const std::optional<UncompressedPicture> picture = uncompressedFrontPicture(rom, species);
    if (!picture)
        return std::nullopt;
    const std::optional<std::array<Rgb, 4>> colours = sgbPalette(rom, pokedexNumber(rom, species));
    if (!colours)
        return std::nullopt;
    return FrontPicture{placedInFrame(*picture), *colours};
}
