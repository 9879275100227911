// Decompresses random streams as the game's pictures, and reads random front
// pictures out of a ROM laid out as Red or Blue around them. The sanitizers
// catch a read or write out of bounds; a picture that decompresses must
// come back the same once compressed again by the tests' own encoder.
//
// The first byte chooses: an even one decompresses the rest as a stream,
// compressed again with the coding and plane order its other bits choose; an
// odd one reads, at the places of the released games' tables, the species, its Pokédex number, the picture's size and
// address, the palette's number and colours and the length of the ROM from
// the bytes after it, and the rest is the picture, laid where the address
// points. The same values then give what the chooser's card tells of the
// species, read from a second ROM: its base data, its evolutions and
// learnset at the same address in their bank, the moves and the names of
// moves and items are the rest again; the names, evolutions and moves read
// must hold to the game's limits.

#include "game/compressedpicture.h"
#include "game/frontpicture.h"
#include "game/gamenames.h"
#include "game/gametables.h"
#include "game/speciesfacts.h"
#include "game/startingmoves.h"
#include "platform/coreedge.h"
#include "fuzzinput.h"
#include "pictureencoder.h"
#include "releasedtables.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdint>

namespace {

PictureShades shadesOf(const UncompressedPicture &picture)
{
    PictureShades shades{picture.width, picture.height, QByteArray(picture.width * picture.height * 64, '\0')};
    for (int y = 0; y < picture.height * 8; ++y) {
        for (int x = 0; x < picture.width * 8; ++x)
            shades.shades[y * picture.width * 8 + x] = char(picture.shade(x, y));
    }
    return shades;
}

void decompress(int choice, const QByteArray &stream)
{
    const std::optional<UncompressedPicture> picture = uncompressPicture(byteView(stream));
    if (!picture)
        return;
    check(picture->width >= 1 && picture->width <= 7 && picture->height >= 1 && picture->height <= 7);
    check(picture->lowPlane.size() == std::size_t(picture->width * picture->height * 8));
    check(picture->highPlane.size() == picture->lowPlane.size());

    const PictureShades shades = shadesOf(*picture);
    const QByteArray again = compressPicture(shades, PlaneCoding(choice % 3), choice / 3 % 2 == 1);
    const std::optional<UncompressedPicture> back = uncompressPicture(byteView(again));
    check(back && shadesOf(*back).shades == shades.shades);
}

// The ROM, zeros up to the end of the palettes, with what one input wrote
// undone after it.
QByteArray &blankRom()
{
    static QByteArray rom(sgbPalettesOffset + sgbPaletteCount * sgbPaletteLength, '\0');
    return rom;
}

// What the card tells of a species, read from a ROM of zeros up to the end
// of the move names' bank, with what one input wrote undone after it.
void readCardFacts(quint8 species, int dex, quint16 address, int cut, const QByteArray &rest)
{
    static QByteArray rom(moveNamesOffset + bankSize, '\0');
    QList<std::pair<qint64, qsizetype>> written;
    // bytes from offset on, up to limit
    const auto put = [&](qint64 offset, const QByteArray &bytes, qint64 limit) {
        const qsizetype length = std::clamp<qint64>(std::min<qint64>(limit, rom.size()) - offset, 0, bytes.size());
        rom.replace(offset, length, bytes.first(length));
        written.append({offset, length});
    };
    const auto bankEnd = [](qint64 offset) { return (offset / bankSize + 1) * bankSize; };

    if (species > 0 && species <= lastSpeciesNumber) {
        put(pokedexNumbersOffset + species - 1, QByteArray(1, char(dex)), rom.size());
        put(evolutionPointersOffset + (species - 1) * 2, QByteArray(1, char(address & 0xFF)) + char(address >> 8),
            rom.size());
    }
    put(movesOffset, rest, movesOffset + moveCount * moveLength);
    if (dex > 0 && dex <= mewPokedexNumber) {
        const qint64 baseData = dex == mewPokedexNumber ? mewBaseDataOffset : baseDataOffset + (dex - 1) * baseDataLength;
        put(baseData, rest, baseData + baseDataLength);
    }
    if (address >= bankSize && address < 2 * bankSize)
        put(romOffset(evolutionBank, address), rest, (evolutionBank + 1) * bankSize);
    put(moveNamesOffset, rest, bankEnd(moveNamesOffset));
    put(itemNamesOffset, rest, bankEnd(itemNamesOffset));
    const QByteArrayView bytes = QByteArrayView(rom).first(std::max<qint64>(rom.size() - cut, 0));
    const GameTables &tables = releasedGameTables();

    baseStats(byteView(bytes), tables, dex);
    if (const std::optional<MoveSlots> moves = startingMoves(byteView(bytes), tables, species, starterLevel)) {
        canAttack(byteView(bytes), tables, *moves);
        for (const quint8 move : *moves) {
            const std::optional<Bytes> name = moveName(byteView(bytes), tables, move);
            check(!name || (move >= 1 && move <= moveCount && name->size() < std::size_t(nameBufferLength)));
        }
    }
    if (const std::optional<std::vector<Evolution>> found = evolutions(byteView(bytes), tables, species)) {
        for (const Evolution &evolution : *found) {
            check(evolution.kind == byLevel || evolution.kind == byItem || evolution.kind == byTrade);
            check(evolution.species >= 1 && evolution.species <= lastSpeciesNumber);
            const std::optional<Bytes> name = itemName(byteView(bytes), tables, evolution.item);
            check(!name || (evolution.item >= 1 && evolution.item <= namedItemCount && name->size() < std::size_t(nameBufferLength)));
        }
    }
    for (const auto &[offset, length] : written)
        rom.replace(offset, length, QByteArray(length, '\0'));
}

void readFromRom(FuzzInput &input)
{
    QByteArray &rom = blankRom();
    struct Written
    {
        qint64 offset;
        qsizetype length;
    };
    QList<Written> written;
    const auto put = [&](qint64 offset, const QByteArray &bytes) {
        const qsizetype length = std::min<qint64>(bytes.size(), rom.size() - offset);
        rom.replace(offset, length, bytes.first(length));
        written.append({offset, length});
    };

    const quint8 species = quint8(input.byte());
    const int dex = input.byte();
    put(pokedexNumbersOffset + species - 1, QByteArray(1, char(dex)));
    const qint64 baseData = dex == mewPokedexNumber ? mewBaseDataOffset : baseDataOffset + (dex - 1) * baseDataLength;
    const quint8 size = quint8(input.byte());
    const quint16 address = quint16(input.littleEndianWord());
    if (species > 0 && dex > 0 && dex <= mewPokedexNumber) {
        put(baseData + pictureSizeInBaseData, QByteArray(1, char(size)) + char(address & 0xFF) + char(address >> 8));
        put(pokemonPaletteNumbersOffset + dex, QByteArray(1, char(input.byte())));
    }
    QByteArray palettes;
    for (int i = 0; i < sgbPaletteLength; ++i)
        palettes.append(char(input.byte()));
    for (int palette = 0; palette < sgbPaletteCount; ++palette)
        put(sgbPalettesOffset + palette * sgbPaletteLength, palettes);
    const int cut = input.littleEndianWord() * 8;
    const qint64 length = rom.size() - cut;
    const int bank = pictureBank(*releasedGameTables().pictureBanks, species);
    if (address >= bankSize && address < 2 * bankSize) {
        const qint64 start = romOffset(bank, address);
        put(start, input.rest().first(std::min<qint64>(input.rest().size(), (bank + 1) * bankSize - start)));
    }

    const std::optional<FrontPicture> picture = frontPicture(byteView(QByteArrayView(rom).first(std::max<qint64>(length, 0))), releasedGameTables(), species);
    if (picture) {
        for (const quint8 shade : picture->shades)
            check(shade <= 3);
    }
    for (const Written &write : written)
        rom.replace(write.offset, write.length, QByteArray(write.length, '\0'));

    readCardFacts(species, dex, address, cut, input.rest());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const int choice = input.byte();
    if (choice % 2 == 0)
        decompress(choice >> 1, input.rest());
    else
        readFromRom(input);
    return 0;
}
