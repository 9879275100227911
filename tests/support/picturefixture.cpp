/*
 * Draws a made-up ball picture for each species, compresses it, and writes it into a test ROM with
 * the base data and palette entries that lead to it. Size, coding, plane order and palette derive
 * from the Pokédex number alone, so a test can ask for the expected shades and colours without
 * reading the ROM. The normal layout keeps clear of bytes that other parts of the fixture fill. A
 * separate step then moves two pictures onto some of those bytes, for tests of that case.
 */
#include "picturefixture.h"

#include "releasedtables.h"

#include "game/gametables.h"
#include "game/species.h"
#include "platform/coreedge.h"
#include "starters/startertable.h"

#include <QList>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Palettes made up for the fixture, in the Super Game Boy's 5-bit channels:
// red, yellow, green, blue, purple, brown, grey, pink; each from a near
// white to a near black.
struct Channels
{
    int red;
    int green;
    int blue;
};
const Channels paletteChannels[][4] = {
    {{31, 31, 30}, {30, 18, 12}, {24, 6, 4}, {2, 2, 4}},   {{31, 31, 30}, {31, 28, 8}, {25, 17, 1}, {2, 2, 4}},
    {{31, 31, 30}, {18, 28, 12}, {6, 19, 8}, {2, 2, 4}},   {{31, 31, 30}, {16, 22, 31}, {6, 10, 25}, {2, 2, 4}},
    {{31, 31, 30}, {26, 18, 29}, {17, 8, 22}, {2, 2, 4}},  {{31, 31, 30}, {27, 21, 13}, {18, 11, 5}, {2, 2, 4}},
    {{31, 31, 30}, {22, 22, 22}, {12, 12, 13}, {2, 2, 4}}, {{31, 31, 30}, {31, 20, 25}, {25, 9, 17}, {2, 2, 4}},
};
constexpr int paletteCount = int(std::size(paletteChannels));
// With eight palettes these take the numbers 0x08 to 0x0F; both the palettes and the species'
// palette numbers are written from this base, so the two stay in step.
constexpr int firstPaletteNumber = 0x08; // where the fixture's palettes begin in the game's table

// No. 25 gives 25 % 8 = 1, the yellow palette, stored in the ROM as number 0x09.
int paletteIndex(int dexNumber)
{
    return dexNumber % paletteCount;
}

// Red sits in the lowest five bits and blue in the highest, so {31, 31, 30} becomes 0x7BFF. A
// channel above 31 would spill into the next one.
quint16 sgbWord(const Channels &colour)
{
    return quint16(colour.red | colour.green << 5 | colour.blue << 10);
}

// Gives 5, 6 or 7 tiles, so the three sizes take turns along the Pokédex.
int tilesAcross(int dexNumber)
{
    return 5 + dexNumber % 3;
}

// Every place of banks that hold pictures that the fixture fills otherwise.
bool clashes(qint64 start, qint64 end)
{
    QList<std::pair<qint64, qint64>> taken;
    for (const PatchEntry &entry : starterPatchTable)
        taken.append({entry.offset, entry.offset + 1});
    for (const PictureByte &byte : overwrittenPictureBytes)
        taken.append({byte.offset, byte.offset + 1});
    taken.append({mewBaseDataOffset, mewBaseDataOffset + baseDataLength});
    taken.append({typeNamePointersOffset - 0x16, typeNamePointersOffset + 0x100}); // PrintMoveType, the pointers and the names
    taken.append({itemNamesOffset, itemNamesOffset + 0x100});
    // Ranges are half open: a picture that ends just where a taken stretch begins does not clash
    // with it.
    for (const auto &[from, to] : taken) {
        if (from < end && start < to)
            return true;
    }
    return false;
}

struct Write
{
    qint64 offset;
    QByteArray bytes;
};

QByteArray littleEndian(quint16 value)
{
    return QByteArray(1, char(value & 0xFF)).append(char(value >> 8));
}

// What layOutPictures() writes, worked out once.
QList<Write> pictureWrites()
{
    QList<Write> writes;
    QMap<int, qint64> free; // the next free offset of each bank
    for (int index = 1; index <= lastSpeciesNumber; ++index) {
        const int dex = speciesAt(quint8(index))->dexNumber;
        // Indexes without a Pokédex number have no base data entry to point from; dex - 1 would
        // land before the table.
        if (dex == 0)
            continue;
        const QByteArray stream = compressPicture(fixturePicture(dex), fixtureCoding(dex), fixtureHighPlaneFirst(dex));
        // The bank follows from the species' index, not its Pokédex number, and the base data
        // holds only a two-byte address, so the picture has to lie in this very bank.
        const int bank = pictureBank(*releasedGameTables().pictureBanks, quint8(index));
        qint64 offset = free.value(bank, bank * bankSize);
        // Moves on a byte at a time until the whole stream fits between taken places. The gap left
        // behind is not used again, since the bank's free offset only moves forward.
        while (clashes(offset, offset + stream.size()))
            ++offset;
        if (offset + stream.size() > (bank + 1) * bankSize)
            qFatal("the fixture's pictures do not fit in bank %d", bank);
        free[bank] = offset + stream.size();
        writes.append({offset, stream});

        // Mew's base data lies apart from the table that the other species share.
        const qint64 baseData = dex == mewPokedexNumber ? mewBaseDataOffset : baseDataOffset + (dex - 1) * baseDataLength;
        const int tiles = tilesAcross(dex);
        // Width and height share one byte, a half each (0x66 for 6 x 6 tiles), and the picture's
        // address follows it, low byte first.
        writes.append({baseData + pictureSizeInBaseData,
                       QByteArray(1, char(tiles << 4 | tiles)) + littleEndian(bankAddress(offset))});
        writes.append({pokemonPaletteNumbersOffset + dex, QByteArray(1, char(firstPaletteNumber + paletteIndex(dex)))});
    }
    for (int palette = 0; palette < paletteCount; ++palette) {
        QByteArray bytes;
        for (const Channels &colour : paletteChannels[palette])
            bytes += littleEndian(sgbWord(colour));
        writes.append({sgbPalettesOffset + (firstPaletteNumber + palette) * sgbPaletteLength, bytes});
    }
    return writes;
}

} // namespace

PictureShades fixturePicture(int dexNumber)
{
    const int tiles = tilesAcross(dexNumber);
    const int size = tiles * 8;
    PictureShades picture{tiles, tiles, QByteArray(size * size, '\0')};
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // The highlight is centred half a radius up and left of the middle: in a 40-pixel
            // picture the radius is 18, so it is a spot of radius 3 around (10.5, 10.5).
            const double fromHighlight = std::hypot(dx + radius / 2, dy + radius / 2);
            int shade = 0; // outside the ball, and its highlight
            if (distance > radius)
                shade = 0;
            else if (distance > radius - 1.5 || std::abs(dy) < 1.5)
                shade = 3; // the outline and the band
            else if (fromHighlight >= radius / 6)
                shade = dy < 0 ? 2 : 1;
            picture.shades[y * size + x] = char(shade);
        }
    }
    // The number's eight bits as dots under the band, the lowest on the right.
    const int dotsRow = int(centre + radius / 2);
    // The dots tell apart species whose pictures have the same size. No. 25 (binary 11001, 48
    // pixels wide) gets them at x = 30, 24 and 22 in row 34.
    for (int bit = 0; bit < 8; ++bit) {
        if (dexNumber >> bit & 1) {
            const int x = int(centre) + 7 - 2 * bit;
            picture.shades[dotsRow * size + x] = char(3);
        }
    }
    return picture;
}

PlaneCoding fixtureCoding(int dexNumber)
{
    return PlaneCoding(dexNumber % 3);
}

// The order changes every three numbers while the coding changes with each, so any six numbers in
// a row cover all six combinations.
bool fixtureHighPlaneFirst(int dexNumber)
{
    return dexNumber / 3 % 2 == 1;
}

std::array<Rgb, 4> fixtureColours(int dexNumber)
{
    std::array<Rgb, 4> colours;
    for (int i = 0; i < 4; ++i) {
        const Channels &colour = paletteChannels[paletteIndex(dexNumber)][i];
        // Repeats the top three bits at the bottom so that the range stays full: 31 becomes 255,
        // 18 becomes 148 and 0 stays 0.
        const auto eightBits = [](int c) { return quint8(c << 3 | c >> 2); };
        colours[i] = {eightBits(colour.red), eightBits(colour.green), eightBits(colour.blue)};
    }
    return colours;
}

FrameShades fixtureFrame(int dexNumber)
{
    const PictureShades picture = fixturePicture(dexNumber);
    // The division drops its remainder before the multiplication, which keeps the offset on whole
    // tiles: 5 and 6 tiles both start at pixel 8, 7 tiles at 0. Vertically the picture stands on
    // the bottom of seven tiles.
    const int left = (8 - picture.width) / 2 * 8;
    const int top = (7 - picture.height) * 8;
    FrameShades frame{};
    for (int y = 0; y < picture.height * 8; ++y) {
        for (int x = 0; x < picture.width * 8; ++x)
            frame[(top + y) * pictureFrameSize + left + x] = quint8(picture.shade(x, y));
    }
    return frame;
}

void layOutPictures(QByteArray &rom)
{
    // Compressing and placing the pictures happens on the first call only; the list does not
    // depend on the ROM.
    static const QList<Write> writes = pictureWrites();
    for (const Write &write : writes) {
        // What would fall past the end of a short image is dropped, so the ROM keeps its size.
        for (qsizetype i = 0; i < write.bytes.size() && write.offset + i < rom.size(); ++i)
            rom[write.offset + i] = write.bytes[i];
    }
}

QByteArray withPicturesOverTheirOverwrittenBytes(QByteArray rom)
{
    for (const quint8 species : {nidokingSpecies, gastlySpecies}) {
        QList<PictureByte> bytes;
        for (const PictureByte &byte : overwrittenPictureBytes) {
            if (byte.picture == species)
                bytes.append(byte);
        }
        const int dex = speciesAt(species)->dexNumber;
        const QByteArray stream = compressPicture(fixturePicture(dex), fixtureCoding(dex), fixtureHighPlaneFirst(dex));
        // Only the pointer is rewritten below, so the size byte must already be there. This takes
        // the regular table, which would be wrong for Mew.
        const qint64 baseData = baseDataOffset + (dex - 1) * baseDataLength + frontPictureInBaseData;
        // The first place from which the picture, with those bytes in it,
        // still reads whole and reads every one of them.
        bool laid = false;
        // The range holds the starts that keep both the first and last byte inside the stream, and
        // needs the bytes in ascending order and at least one of them. With 300 bytes of stream
        // and bytes at 1000 and 1010, it runs from 711 to 1000.
        for (qint64 start = bytes.back().offset - stream.size() + 1; start <= bytes.front().offset && !laid; ++start) {
            // Each try begins from the untouched ROM, so a failed one leaves nothing behind.
            QByteArray candidate = rom;
            candidate.replace(start, stream.size(), stream);
            for (const PictureByte &byte : bytes)
                candidate[qsizetype(byte.offset)] = char(byte.retail);
            candidate.replace(baseData, 2, littleEndian(bankAddress(start)));
            const ByteView view = byteView(candidate);
            // The picture must decode with the retail bytes in it, and must fail to decode when
            // cut off just before each of them. The second test shows that the decoder really gets
            // as far as that byte, rather than finishing earlier.
            laid = uncompressedFrontPicture(view, releasedGameTables(), species)
                && std::all_of(bytes.begin(), bytes.end(), [&](const PictureByte &byte) {
                       return !uncompressPicture(view.subspan(std::size_t(start), std::size_t(byte.offset - start)));
                   });
            if (laid)
                rom = candidate;
        }
        if (!laid)
            qFatal("the fixture's picture of No. %d does not fit over its overwritten bytes", dex);
    }
    return rom;
}
