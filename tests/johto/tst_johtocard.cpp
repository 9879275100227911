/*
 * Checks the card that johtoStarterCard() makes of a species in Gold, Silver or Crystal: its
 * picture, stats, moves and evolutions, and what it leaves out when the ROM cannot tell. A test
 * builds the fixture's ROM, overwrites bytes in it through changed(), and asks cardOf(), which
 * first finds the layout in that same ROM and then makes the card from it. Changes therefore have
 * to be made before the call, and a change to code can cost the layout a group of tables while a
 * change to data spoils one fact. The last test does the same on the real games, where a directory
 * holds them.
 */
#include "johto/johtofinder.h"
#include "starters/johtocard.h"
#include "johtofixture.h"

#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(JohtoFixture)

namespace {

// The fixture's ROM with bytes written at offset.
Bytes changed(Bytes rom, std::int64_t offset, const QByteArray &bytes)
{
    // rom is a copy, so the caller's ROM stays as it was. Bytes are overwritten in place and never
    // added: offset and the bytes after it must lie inside the ROM.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        rom[std::size_t(offset + i)] = std::uint8_t(bytes[i]);
    return rom;
}

std::optional<StarterCard> cardOf(const Bytes &rom, std::uint8_t species)
{
    // Searched anew for each ROM, since a test may have changed the very code the layout is found
    // by. No layout and no card for the species give the same empty result.
    const std::optional<JohtoLayout> layout = findJohtoStarters(rom);
    if (!layout)
        return std::nullopt;
    return johtoStarterCard(rom, *layout, species);
}

// The address in its bank of an offset, low byte first.
QByteArray addressOf(std::int64_t offset)
{
    // Drops the bank and maps the rest to 0x4000-0x7FFF: 0x1FFFE gives 0x3FFE + 0x4000 = 0x7FFE,
    // written FE 7F. 0xFFFE gives the same two bytes, so the bank has to come from whatever holds
    // or reads the pointer.
    const int address = int(offset % 0x4000 + 0x4000);
    QByteArray bytes(2, '\0');
    bytes[0] = char(address & 0xFF);
    bytes[1] = char(address >> 8);
    return bytes;
}

// Where a species' entry of evolutions and moves lies, through its table in
// bank 3.
std::int64_t evolutionsOf(const Bytes &rom, std::uint8_t species)
{
    // The table has one two-byte pointer for each species, and species count from 1, hence the -
    // 1.
    const std::size_t pointer = std::size_t(fixtureEvolutionsTable + 2 * (species - 1));
    // The pointer is an address in the switched bank, so 0x4000 comes off before the bank's start
    // is added: 0x4200 becomes 0xC000 + 0x200 = 0xC200.
    return 3 * 0x4000 + (rom[pointer] | rom[pointer + 1] << 8) - 0x4000;
}

// The ROM at QUENVALE_GAME_DIR/name, when that is set and the file is there.
Bytes gameRom(const QString &name)
{
    const QString dir = qEnvironmentVariable("QUENVALE_GAME_DIR");
    QFile file(dir + QLatin1Char('/') + name);
    // An empty result covers an unset variable, a missing file and an empty one; onTheGames()
    // skips on it.
    if (dir.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return Bytes(bytes.begin(), bytes.end());
}

} // namespace

// Each test starts from its own build of the fixture, so no change carries over to the next row.
class TestJohtoCard : public QObject
{
    Q_OBJECT

private slots:
    // The fixture's pictures through Gold's code and through Crystal's, each
    // tile of Pikachu's in its place: a 5 x 5 picture one tile from the left
    // and two from the top, its tiles down the columns; Onix's 7 x 7 filling
    // the frame; Unown's form A from its own table.
    void drawsThePictureAsTheBattle_data()
    {
        // Pikachu's 5 x 5 tiles cover x 8 to 47 and y 16 to 55 of the 56 x 56 frame. Tile n has
        // its left at 8 + 8 * (n / 5) and its top at 16 + 8 * (n % 5): tile 4 starts at (8, 48),
        // tile 5 at (16, 16).
        QTest::addColumn<bool>("crystal");
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("shade");
        for (const bool crystal : {false, true}) {
            const QByteArray code = crystal ? "Crystal's code: " : "Gold's code: ";
            // Starts a row with its first column filled; the caller streams in species, x, y and
            // shade in the order of the columns above. The return type is spelled out because
            // plain auto would drop the reference and try to copy the row.
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(code + name) << crystal; };
            row("left of the picture, white") << int(fixturePikachu) << 7 << 16 << 0;
            row("above it, white") << int(fixturePikachu) << 8 << 15 << 0;
            // A row of a tile is two bytes, the low bits of its eight pixels and then the high
            // bits: FF 00 is shade 1 throughout, 00 FF shade 2, FF FF shade 3.
            row("tile 0 of FF and 00 in turn") << int(fixturePikachu) << 8 << 16 << 1;
            row("tile 1, under it, zeros") << int(fixturePikachu) << 15 << 31 << 0;
            row("tile 2, repeated FF") << int(fixturePikachu) << 8 << 32 << 3;
            // x 11 and 12 are the fourth and fifth pixels of the tile, on either side of its
            // middle, so swapped or shifted pixels show at once.
            row("tile 3's literal rows, left") << int(fixturePikachu) << 11 << 40 << 1;
            row("tile 3's literal rows, right") << int(fixturePikachu) << 12 << 47 << 2;
            row("tile 4, a copy of tile 0") << int(fixturePikachu) << 15 << 55 << 1;
            // Mirrored, a row of shade 1 on the left and 2 on the right, as in tile 3, gives 2 on
            // the left and 1 on the right; this row and the next check both halves.
            row("tile 5, at the next column's top, flipped") << int(fixturePikachu) << 16 << 16 << 2;
            row("tile 5's right half") << int(fixturePikachu) << 20 << 16 << 1;
            // FF 00 read backwards comes out as 00 FF, which turns shade 1 into shade 2.
            row("tile 6, read backwards") << int(fixturePikachu) << 16 << 24 << 2;
            // The last pixel of the picture, at x 47 and y 55: the data must fill all 25 tiles to
            // get here. The row after it is one pixel outside.
            row("the long count of zeros") << int(fixturePikachu) << 47 << 55 << 0;
            row("right of the picture") << int(fixturePikachu) << 48 << 55 << 0;
            row("Onix's top left") << int(fixtureOnix) << 0 << 0 << 3;
            row("Onix's bottom right") << int(fixtureOnix) << 55 << 55 << 3;
            row("Unown's form A") << int(fixtureUnown) << 8 << 16 << 3;
            row("left of Unown's") << int(fixtureUnown) << 7 << 16 << 0;
        }
    }
    void drawsThePictureAsTheBattle()
    {
        QFETCH(bool, crystal);
        QFETCH(int, species);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, shade);
        JohtoFixture fixture;
        // Has to be set before build(), which writes the picture code into the ROM.
        fixture.crystalPictures = crystal;
        const std::optional<StarterCard> card = cardOf(fixture.build(), std::uint8_t(species));
        QVERIFY(card && card->picture);
        // A picture and a note exclude each other: a card that draws its picture explains nothing.
        QCOMPARE(card->pictureNote, std::string());
        // The shades lie row by row, so (8, 16) is entry 16 * 56 + 8 = 904.
        QCOMPARE(int(card->picture->shades[std::size_t(y * pictureFrameSize + x)]), shade);
    }

    // White, the species' two colours from its palette and black, each
    // channel of five bits widened as the Game Boy Color shows it.
    void colouredByItsNormalPalette()
    {
        const std::optional<StarterCard> card = cardOf(JohtoFixture{}.build(), fixturePikachu);
        QVERIFY(card && card->picture);
        // Five bits reach 31, which becomes 255. A 16 becomes 132, as (16 << 3) | (16 >> 2) gives;
        // a plain shift would give 128 and fail here.
        const std::array<Rgb, 4> colours{Rgb{255, 255, 255}, Rgb{0, 0, 255}, Rgb{132, 0, 0}, Rgb{0, 0, 0}};
        QVERIFY(card->picture->colours == colours);
    }

    // A picture that cannot be read is not drawn, and the card says so.
    void leavesOutAPictureThatCannotBeRead_data()
    {
        QTest::addColumn<std::int64_t>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // Six bytes for each species, the bank first and the address in the next two, low byte
        // first. Pikachu is number 25, so its entry starts 144 bytes in.
        const std::int64_t pikachu = fixturePicturePointers + 6 * (fixturePikachu - 1);
        // Base data takes 32 bytes for each species, with the picture's size at 0x11, a side in
        // each half of the byte: 0x8A00 + 32 * 24 + 0x11 = 0x8D11.
        const std::int64_t size = 0x8A00 + 32 * (fixturePikachu - 1) + 0x11;
        QTest::newRow("a bank outside the ROM") << pikachu << QByteArray("\x40", 1);
        // The length is given because the bytes hold a zero, at which a plain C string would end.
        // The address is 0x3000, below the switched bank.
        QTest::newRow("an address in the home bank") << pikachu + 1 << QByteArray("\x00\x30", 2);
        // Only the address changes, so this reaches 0x1FFFE as long as Pikachu's picture is read
        // from bank 7, which ends at 0x1FFFF.
        QTest::newRow("data cut short by its bank's end") << pikachu + 1 << addressOf(0x1FFFE);
        // A copy may only take bytes already unpacked, and the whole picture comes to no more than
        // 25 * 16 = 400.
        QTest::newRow("a copy from past what is written") << fixturePikachuPicture + 24 << QByteArray("\x7F\x00", 2);
        // With its end gone the data runs on into whatever follows, so it is the limit on the
        // unpacked size that stops the reading.
        QTest::newRow("no end within the most a picture holds") << fixturePikachuPicture + 33 << QByteArray("\x00", 1);
        // 6 x 6 tiles need 36 * 16 = 576 bytes and the data unpacks to 400.
        QTest::newRow("too short for a 6 x 6 size") << size << QByteArray("\x66", 1);
        // 4 x 4 tiles need only 256 bytes, which the data has, so here it is the size itself that
        // is refused.
        QTest::newRow("a size the game has no room for") << size << QByteArray("\x44", 1);
        QTest::newRow("FixPicBank's pairs that never name it") << std::int64_t(0x18920) << QByteArray("\x14\x07\x15\x00", 4);
    }
    void leavesOutAPictureThatCannotBeRead()
    {
        QFETCH(std::int64_t, offset);
        QFETCH(QByteArray, bytes);
        Bytes rom = changed(JohtoFixture{}.build(), offset, bytes);
        // Written for each row, though only the one pointing at 0x1FFFE reads it. The literal's
        // second byte would come from 0x20000, in the next bank.
        rom[0x1FFFE] = 0x01; // a literal of two bytes, one byte before the bank ends
        rom[0x1FFFF] = 0xAA;
        const std::optional<StarterCard> card = cardOf(rom, fixturePikachu);
        QVERIFY(card);
        QVERIFY(!card->picture);
        QCOMPARE(card->pictureNote, std::string("The ROM's picture cannot be read"));
        // A bad picture costs the card only the picture; the species is still offered with its
        // facts.
        QCOMPARE(card->name, std::string("PIKACHU"));
    }

    // The facts in the game's words: the six stats as Red and Blue's card
    // labels its five, the moves FillMoves gives at level 5, two a line, the
    // sentence when none deals damage, and the evolutions.
    void tellsTheFacts_data()
    {
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("stats");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("attack");
        QTest::addColumn<QString>("evolutions");
        const QString stats = "HP %1  Attack 0  Defense 0\nSpeed 0  Sp. Atk 0  Sp. Def 0";
        // The fixture's other stats are 0 and the test sets HP to the species' number, so
        // Pikachu's card says HP 25, from 0x19.
        QTest::newRow("Pikachu: its moves at 1, not at 6") << int(fixturePikachu) << stats.arg(0x19)
                                                           << "Moves at level 5:\nTHUNDERSHOCK, GROWL" << ""
                                                           << "Evolves into RAICHU at level 14";
        QTest::newRow("Cyndaquil: three moves, two a line") << 0x9B << stats.arg(0x9B) << "Moves at level 5:\nTACKLE, LEER"
                                                            << "" << "Evolves into QUILAVA at level 14";
        // The one row with text in the attack column; in the others at least one of the moves
        // deals damage, so the sentence must be empty.
        QTest::newRow("Magikarp: SPLASH alone cannot attack")
            << int(fixtureMagikarp) << stats.arg(0x81) << "Moves at level 5:\nSPLASH"
            << "At level 5 it cannot attack:\nnone of its moves deals damage." << "Does not evolve";
        QTest::newRow("Typhlosion does not evolve") << 0x9D << stats.arg(0x9D) << "Moves at level 5:\nTACKLE" << ""
                                                    << "Does not evolve";
    }
    void tellsTheFacts()
    {
        QFETCH(int, species);
        QFETCH(QString, stats);
        QFETCH(QString, moves);
        QFETCH(QString, attack);
        QFETCH(QString, evolutions);
        Bytes rom = JohtoFixture{}.build();
        // HP is byte 1 of the species' 32 bytes: for Pikachu 0x8A00 + 32 * 24 + 1 = 0x8D01.
        rom[std::size_t(0x8A00 + 32 * (species - 1) + 1)] = std::uint8_t(species); // its HP, to tell the stats apart
        const std::optional<StarterCard> card = cardOf(rom, std::uint8_t(species));
        QVERIFY(card);
        QCOMPARE(QString::fromStdString(card->stats), stats);
        QCOMPARE(QString::fromStdString(card->moves), moves);
        QCOMPARE(QString::fromStdString(card->attack), attack);
        QCOMPARE(QString::fromStdString(card->evolutions), evolutions);
    }

    // Every kind of evolution, written as Onix's entry; what the card cannot
    // tell leaves the evolutions out.
    void tellsEachKindOfEvolution_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("evolutions");
        // An evolution is its kind, a parameter and the species it leads to, and a zero ends the
        // list: 01 14 1A 00 is by level, 0x14 = 20, into 0x1A, RAICHU.
        QTest::newRow("at a level") << QByteArray("\x01\x14\x1A\x00", 4) << "Evolves into RAICHU at level 20";
        QTest::newRow("with an item, by its name") << QByteArray("\x02\x08\x1A\x00", 4) << "Evolves into RAICHU with MOON STONE";
        // FF in the item's place means that none is held; any other value is looked up as an item,
        // as 8F is in the next row.
        QTest::newRow("by trade") << QByteArray("\x03\xFF\x1A\x00", 4) << "Evolves into RAICHU by trade";
        QTest::newRow("by trade holding an item") << QByteArray("\x03\x8F\x1A\x00", 4)
                                                  << "Evolves into RAICHU by trade holding METAL COAT";
        QTest::newRow("by happiness at any time") << QByteArray("\x04\x01\x1A\x00", 4) << "Evolves into RAICHU with high happiness";
        QTest::newRow("by happiness by day") << QByteArray("\x04\x02\x1A\x00", 4)
                                             << "Evolves into RAICHU with high happiness by day";
        QTest::newRow("by happiness at night") << QByteArray("\x04\x03\x1A\x00", 4)
                                               << "Evolves into RAICHU with high happiness at night";
        // Kind 5 has a fourth byte, the comparison, before the species: 1 is greater, 2 less, 3
        // equal. Three evolutions of four bytes and the final zero make 13. A reader that took
        // three bytes here would lose its place in the list.
        QTest::newRow("Tyrogue's three, by Attack and Defense")
            << QByteArray("\x05\x14\x01\x1A\x05\x14\x02\x9B\x05\x14\x03\x9E\x00", 13)
            << "Evolves into RAICHU at level 20 if Attack > Defense\nEvolves into CYNDAQUIL at level 20 if Attack < "
               "Defense\nEvolves into TOTODILE at level 20 if Attack = Defense";
        QTest::newRow("an unknown kind") << QByteArray("\x06\x14\x1A\x00", 4) << "";
        QTest::newRow("happiness at an unknown time") << QByteArray("\x04\x04\x1A\x00", 4) << "";
        QTest::newRow("an unknown comparison") << QByteArray("\x05\x14\x04\x1A\x00", 5) << "";
        // F0 is a well-formed species byte, but without a name for it the sentence cannot be
        // written, so the text stays empty.
        QTest::newRow("into a species with no name") << QByteArray("\x01\x14\xF0\x00", 4) << "";
    }
    void tellsEachKindOfEvolution()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, evolutions);
        // The entry's own zero ends the evolutions and the one added here ends the moves that
        // follow them, so the moves are an empty list instead of whatever bytes come next.
        Bytes rom = changed(JohtoFixture{}.build(), fixtureFreeEvolutions, entry + QByteArray(1, '\0'));
        // Onix's pointer is turned to the free space. The pointer holds no bank, so that space has
        // to be in the table's bank, 3.
        rom = changed(rom, fixtureEvolutionsTable + 2 * (fixtureOnix - 1), addressOf(fixtureFreeEvolutions));
        const std::optional<StarterCard> card = cardOf(rom, fixtureOnix);
        QVERIFY(card);
        QCOMPARE(QString::fromStdString(card->evolutions), evolutions);
        QCOMPARE(card->name, std::string("ONIX"));
    }

    // An entry that runs out of its bank tells no evolution.
    void evolutionsCutShortByTheBank()
    {
        // 0xFFFF is the last byte of bank 3, so the kind and level fit and the species' byte would
        // already be in bank 4. The empty text differs from "Does not evolve": the card does not
        // claim what it could not read.
        Bytes rom = changed(JohtoFixture{}.build(), 0xFFFE, QByteArray("\x01\x14", 2));
        rom = changed(rom, fixtureEvolutionsTable + 2 * (fixtureOnix - 1), addressOf(0xFFFE));
        const std::optional<StarterCard> card = cardOf(rom, fixtureOnix);
        QVERIFY(card);
        QCOMPARE(card->evolutions, std::string());
    }

    // Without the code that finds them, the card leaves out the picture, or
    // the moves and the items' names, and keeps the rest.
    void leavesOutWhatItsTablesAreNotFoundFor_data()
    {
        // The layout holds its pictures and its words as separate groups. Code missing from the
        // first costs the picture and sets the note; code missing from the second costs the moves
        // and the items' names, and an evolution by item then says only "with an item".
        QTest::addColumn<std::int64_t>("offset");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("evolutions");
        QTest::newRow("no code of the pictures") << std::int64_t(0x18800) << false
                                                 << "Not shown: the game's pictures were not found in the ROM"
                                                 << "Moves at level 5:\nTHUNDERSHOCK, GROWL" << "Evolves into RAICHU with MOON STONE";
        QTest::newRow("no FixPicBank") << std::int64_t(0x18900) << false
                                       << "Not shown: the game's pictures were not found in the ROM"
                                       << "Moves at level 5:\nTHUNDERSHOCK, GROWL" << "Evolves into RAICHU with MOON STONE";
        QTest::newRow("no code of the palettes") << std::int64_t(0x18C00) << false
                                                 << "Not shown: the game's pictures were not found in the ROM"
                                                 << "Moves at level 5:\nTHUNDERSHOCK, GROWL" << "Evolves into RAICHU with MOON STONE";
        // The moves' names are read through GetName and their power through the code at 0x14200,
        // and one without the other is not enough: both rows lose the moves and the items' names
        // alike.
        QTest::newRow("no GetName") << std::int64_t(0x500) << true << "" << "" << "Evolves into RAICHU with an item";
        QTest::newRow("no move's power read") << std::int64_t(0x14200) << true << "" << "" << "Evolves into RAICHU with an item";
    }
    void leavesOutWhatItsTablesAreNotFoundFor()
    {
        QFETCH(std::int64_t, offset);
        QFETCH(bool, picture);
        QFETCH(QString, note);
        QFETCH(QString, moves);
        QFETCH(QString, evolutions);
        // Four zeros over the start of the code are enough for it no longer to be recognised.
        Bytes rom = changed(JohtoFixture{}.build(), offset, QByteArray(4, '\0'));
        // Only the kind and its parameter are replaced, so the third byte still names RAICHU. The
        // place is looked up in the ROM, since the pointer decides where the entry lies.
        rom = changed(rom, evolutionsOf(rom, fixturePikachu), QByteArray("\x02\x08", 2)); // Raichu with a MOON STONE
        const std::optional<StarterCard> card = cardOf(rom, fixturePikachu);
        QVERIFY(card);
        QCOMPARE(card->picture.has_value(), picture);
        QCOMPARE(QString::fromStdString(card->pictureNote), note);
        QCOMPARE(QString::fromStdString(card->moves), moves);
        QCOMPARE(QString::fromStdString(card->evolutions), evolutions);
        // Number and types come from neither group, so they stay whichever code is gone.
        QCOMPARE(card->number, std::string("No. 025"));
        QCOMPARE(card->types, std::string("ELECTRIC"));
    }

    // The games, where QUENVALE_GAME_DIR holds them (as pret/pokegold and
    // pret/pokecrystal build them): every card shown has its picture, and a
    // few tell each kind of fact as the games' data does.
    void onTheGames_data()
    {
        // Between them the rows show all five kinds of evolution in real data: by level
        // (Cyndaquil), by item and by happiness (Eevee), by trade (Poliwhirl) and by comparing
        // stats (Tyrogue).
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("stats");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("evolutions");
        QTest::newRow("Crystal's Cyndaquil") << "pokecrystal.gbc" << 0x9B
                                             << "HP 39  Attack 52  Defense 43\nSpeed 65  Sp. Atk 60  Sp. Def 50"
                                             << "Moves at level 5:\nTACKLE, LEER" << "Evolves into QUILAVA at level 14";
        QTest::newRow("Crystal 1.1's Magikarp") << "pokecrystal11.gbc" << 0x81
                                                << "HP 20  Attack 10  Defense 55\nSpeed 80  Sp. Atk 15  Sp. Def 20"
                                                << "Moves at level 5:\nSPLASH" << "Evolves into GYARADOS at level 20";
        QTest::newRow("Gold's Eevee") << "pokegold.gbc" << 0x85
                                      << "HP 55  Attack 55  Defense 50\nSpeed 55  Sp. Atk 45  Sp. Def 65"
                                      << "Moves at level 5:\nTACKLE, TAIL WHIP"
                                      << "Evolves into JOLTEON with THUNDERSTONE\nEvolves into VAPOREON with WATER STONE\n"
                                         "Evolves into FLAREON with FIRE STONE\nEvolves into ESPEON with high happiness by "
                                         "day\nEvolves into UMBREON with high happiness at night";
        // The third move goes to a second line, and the comma stays at the end of the first.
        QTest::newRow("Gold's Poliwhirl") << "pokegold.gbc" << 0x3D
                                          << "HP 65  Attack 65  Defense 65\nSpeed 90  Sp. Atk 50  Sp. Def 50"
                                          << "Moves at level 5:\nBUBBLE, HYPNOSIS,\nWATER GUN"
                                          << "Evolves into POLIWRATH with WATER STONE\nEvolves into POLITOED by trade holding "
                                             "KING'S ROCK";
        QTest::newRow("Silver's Tyrogue") << "pokesilver.gbc" << 0xEC
                                          << "HP 35  Attack 35  Defense 35\nSpeed 35  Sp. Atk 35  Sp. Def 35"
                                          << "Moves at level 5:\nTACKLE"
                                          << "Evolves into HITMONCHAN at level 20 if Attack < Defense\nEvolves into HITMONLEE "
                                             "at level 20 if Attack > Defense\nEvolves into HITMONTOP at level 20 if Attack = "
                                             "Defense";
    }
    void onTheGames()
    {
        QFETCH(QString, name);
        QFETCH(int, species);
        QFETCH(QString, stats);
        QFETCH(QString, moves);
        QFETCH(QString, evolutions);
        const Bytes rom = gameRom(name);
        if (rom.empty())
            QSKIP("QUENVALE_GAME_DIR does not hold the game's ROM");
        const std::optional<JohtoLayout> layout = findJohtoStarters(rom);
        // Both optional groups must be there; without them the cards would still be made, only
        // with less on them.
        QVERIFY(layout && layout->pictures && layout->words);
        int shown = 0;
        // 0xFB is 251, the last species. The counter is an int and is narrowed only for the call.
        for (int number = 1; number <= 0xFB; ++number) {
            const std::optional<StarterCard> card = johtoStarterCard(rom, *layout, std::uint8_t(number));
            if (!card)
                continue;
            ++shown;
            // evolutions is not empty even for a species without any, since its card says "Does
            // not evolve"; an empty text therefore means an entry that was not understood.
            QVERIFY2(card->picture && !card->moves.empty() && !card->evolutions.empty(), qPrintable(QString::number(number)));
        }
        // The prefix takes in both of Crystal's ROMs, pokecrystal.gbc and pokecrystal11.gbc.
        QCOMPARE(shown, name.startsWith("pokecrystal") ? 250 : 251); // Crystal refuses Unown
        const std::optional<StarterCard> card = johtoStarterCard(rom, *layout, std::uint8_t(species));
        QVERIFY(card);
        QCOMPARE(QString::fromStdString(card->stats), stats);
        QCOMPARE(QString::fromStdString(card->moves), moves);
        QCOMPARE(QString::fromStdString(card->evolutions), evolutions);
    }
};

// The tests need no application object. The moc output is included below because the class is
// defined in this .cpp.
QTEST_APPLESS_MAIN(TestJohtoCard)
#include "tst_johtocard.moc"
