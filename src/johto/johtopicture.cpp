/*
 * Builds a species' front picture in three lookups: its size from the base data, its compressed
 * tiles through a pointer whose bank byte must first be translated, and its two colours from the
 * palettes. If one of them fails there is no picture at all, never a partial one. The tiles are
 * then unpacked into one shade number per pixel of the frame.
 */
#include "johto/johtopicture.h"

#include "game/rombyte.h"
#include "johto/johtospecies.h"
#include "johto/johtotables.h"
#include "johto/lzdecompress.h"

using namespace johto;

namespace {

constexpr int tileSize = 8;
constexpr int frameTiles = pictureFrameSize / tileSize;

// The bank FixPicBank makes of a picture pointer's bank byte.
std::optional<int> fixedPictureBank(ByteView rom, const JohtoPictureTables &pictures, std::uint8_t byte)
{
    const int tableBank = bankOf(pictures.banks);
    if (pictures.banksByIndex) {
        // The index is cut to a byte, so a byte below firstBankByte wraps to a high index instead
        // of reading before the table. With firstBankByte 10, byte 12 reads the entry at index 2.
        const std::optional<std::uint8_t> bank
            = byteInBank(rom, tableBank, pictures.banks + std::uint8_t(byte - pictures.firstBankByte));
        return bank ? std::optional<int>(*bank) : std::nullopt;
    }
    for (int i = 0; i < mostBankPairs; ++i) {
        const std::optional<std::uint8_t> listed = byteInBank(rom, tableBank, pictures.banks + 2 * i);
        if (!listed)
            return std::nullopt;
        // A byte the pairs do not list is already the bank itself.
        if (*listed == bankPairsEnd)
            return byte;
        if (*listed == byte) {
            const std::optional<std::uint8_t> bank = byteInBank(rom, tableBank, pictures.banks + 2 * i + 1);
            return bank ? std::optional<int>(*bank) : std::nullopt;
        }
    }
    // No end mark within mostBankPairs pairs: this is not taken for a table of pairs.
    return std::nullopt;
}

// Where the species' front picture starts, in the bank it lies in.
std::optional<std::int64_t> pictureStart(ByteView rom, const JohtoPictureTables &pictures, std::uint8_t species)
{
    const bool unown = species == unownSpecies;
    // Species count from 1 but entries from 0, hence the minus one. Unown uses the first entry of
    // its own table. An entry is the bank byte, then the address.
    const std::int64_t entry = unown ? pictures.unownPictures : pictures.pictures + std::int64_t(species - 1) * picturePointerSize;
    const std::optional<std::uint8_t> byte = byteAt(rom, entry);
    const std::optional<std::uint16_t> address = wordAt(rom, entry + 1);
    const std::optional<int> bank = byte ? fixedPictureBank(rom, pictures, *byte) : std::nullopt;
    // An address below bankSize would point into the home bank, whatever bank is switched in.
    if (!address || !bank || *bank == 0 || *address < bankSize)
        return std::nullopt;
    return offsetSeenFrom(rom, *bank, *address);
}

// The colours of the species' normal palette.
std::optional<std::array<Rgb, 4>> normalColours(ByteView rom, const JohtoPictureTables &pictures, std::uint8_t species)
{
    // Unlike the picture pointers, palettes are indexed by the species number itself, with no
    // minus one.
    const std::int64_t entry = pictures.palettes + std::int64_t(species) * paletteSize;
    const std::optional<std::uint16_t> light = wordAt(rom, entry);
    const std::optional<std::uint16_t> dark = wordAt(rom, entry + 2);
    if (!light || !dark)
        return std::nullopt;
    // The Game Boy Color's colours widen to 8 bits as the Super Game Boy's do.
    return std::array<Rgb, 4>{sgbColour(white), sgbColour(*light), sgbColour(*dark), sgbColour(black)};
}

} // namespace

std::optional<FrontPicture> johtoFrontPicture(ByteView rom, const JohtoTables &tables,
                                              const JohtoPictureTables &pictures, std::uint8_t species)
{
    if (!isJohtoSpecies(species))
        return std::nullopt;
    const std::optional<std::uint8_t> size = johtoPictureSize(rom, tables, species);
    // The low four bits are the width in tiles; an unreadable size becomes 0, which the range
    // check below refuses.
    const int width = size ? *size & 0x0F : 0;
    if (width < smallestPicture || width > largestPicture)
        return std::nullopt;
    const std::optional<std::int64_t> start = pictureStart(rom, pictures, species);
    const std::optional<Bytes> tiles = start ? lzDecompress(rom, *start, bankEnd(bankOf(*start)), mostPictureBytes) : std::nullopt;
    const std::optional<std::array<Rgb, 4>> colours = normalColours(rom, pictures, species);
    // Longer data is accepted, since only the first width × width tiles are drawn.
    if (!tiles || tiles->size() < std::size_t(width * width * tileBytes) || !colours)
        return std::nullopt;
    FrontPicture picture{};
    picture.colours = *colours;
    // The picture stands on the frame's bottom edge, and an uneven margin is wider on the left:
    // width 6 gives left 8 and top 8 pixels, width 5 gives 8 and 16.
    const int left = (frameTiles + 1 - width) / 2 * tileSize;
    const int top = (frameTiles - width) * tileSize;
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < width; ++row) {
            // Tiles run down each column first: at width 5, column 1, row 2 is tile 7.
            const std::size_t tile = std::size_t(column * width + row) * tileBytes;
            for (int y = 0; y < tileSize; ++y) {
                const std::uint8_t low = (*tiles)[tile + 2 * std::size_t(y)];
                const std::uint8_t high = (*tiles)[tile + 2 * std::size_t(y) + 1];
                for (int x = 0; x < tileSize; ++x) {
                    const int bit = 7 - x;
                    // Each row of a tile is two bytes, the low bits of its shades and then the
                    // high bits, with the leftmost pixel in bit 7. Low 0x80 and high 0x80 give
                    // shade 3 at x 0 and shade 0 elsewhere.
                    const int shade = ((low >> bit) & 1) | ((high >> bit) & 1) << 1;
                    const int frameX = left + column * tileSize + x;
                    const int frameY = top + row * tileSize + y;
                    picture.shades[std::size_t(frameY * pictureFrameSize + frameX)] = std::uint8_t(shade);
                }
            }
        }
    }
    return picture;
}
