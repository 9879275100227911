/*
 * Checks how the Pokédex page shown in Oak's lab follows the chosen starters. Each starter that
 * has a Pokédex number must be marked as owned while the page is shown, and unmarked afterwards.
 * Three pieces are tested alone: reading the facts from the game's own routine, laying out a
 * replacement routine from them, and judging whether a ROM's page is in a known state. The last
 * test runs a whole change and compares the full ROM. Routines are written as hex of Game Boy
 * machine code, so most expected values can be read as instructions.
 */
#include "game/gametables.h"
#include "game/romheader.h"
#include "platform/coreedge.h"
#include "starters/starterdex.h"
#include "codefixture.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Where the released games keep the page's routine, its entry and the space.
const StarterDexPlace releasedDex = *releasedLayout(GameVersion::Red).dex;


// A predef entry is a bank and then an address, low byte first: here bank 17, address 40DC.
const QByteArray gameEntry = "17dc40";
// Bank 17, address 7FC0. The space's 64 (hex 40) bytes from there end at 8000, the end of the
// bank's window.
const QByteArray ourEntry = "17c07f";

// A routine's bytes from their hex, with spaces between instructions, made
// up to the 64 bytes of the space with zeros.
QByteArray space(const QByteArray &routine)
{
    // leftJustified only pads. A routine longer than the space would stay longer and so fail the
    // comparison rather than be cut to fit.
    return QByteArray::fromHex(routine).leftJustified(starterDexSpaceSize, '\0').toHex();
}

QByteArray entryOf(const QByteArray &rom)
{
    return rom.mid(starterDexPredefEntry, 3).toHex();
}

// Gives hex of the same form as space(), zeros included, so the two compare directly and leftovers
// after a routine show up.
QByteArray spaceOf(const QByteArray &rom)
{
    return rom.mid(starterDexSpaceOffset, starterDexSpaceSize).toHex();
}

// The hex must have no spaces. The length to replace is counted as two digits a byte, while
// fromHex skips other characters, so a space could make the ROM shorter and shift everything
// behind it.
QByteArray withBytes(QByteArray rom, qint64 offset, const QByteArray &hex)
{
    rom.replace(offset, hex.size() / 2, QByteArray::fromHex(hex));
    return rom;
}

// The game's routine for the page, as released: it marks D2F7 and calls
// predef 3D through the dispatcher at 3E6D.
const GameStarterDex retailGame{0xD2F7, 0x3D, 0x3E6D};

// A routine of the game's shape with its operands: the marks, the flags, the
// predef, the dispatcher.
QByteArray routineBytes(const char *marks, const char *flags, const char *predef, const char *dispatcher)
{
    // In order: ld a, marks; ld [flags], a; ld a, predef; call dispatcher; xor a; ld [flags], a;
    // ret. That is 2+3+2+3+1+3+1 = 15 bytes. Addresses are given low byte first, so "f7d2" is
    // D2F7. The flags operand goes in twice, as the byte marked must be the byte cleared.
    return QByteArray("3e") + marks + "ea" + flags + "3e" + predef + "cd" + dispatcher + "afea" + flags + "c9";
}

// The ROM with the given predef entry and space, and its checksum set again.
QByteArray withPage(QByteArray rom, const QByteArray &entry, const QByteArray &space)
{
    // Only as many bytes as given are replaced, so callers pass the space padded to its full size.
    // A shorter one would leave the end of an earlier routine behind.
    rom = withBytes(withBytes(rom, starterDexPredefEntry, entry), starterDexSpaceOffset, space);
    // Summed after the page is in place, since the sum covers the page's bytes; stored high byte
    // first.
    const quint16 checksum = globalChecksum(byteView(rom));
    rom[qsizetype(globalChecksumOffset)] = char(checksum >> 8);
    rom[qsizetype(globalChecksumOffset + 1)] = char(checksum);
    return rom;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. The class
// has no members, so no row depends on another.
class TestStarterDex : public QObject
{
    Q_OBJECT

private slots:
    void gameRoutine_data();
    void gameRoutine();
    void layOut_data();
    void layOut();
    void inPlace_data();
    void inPlace();
    void change_data();
    void change();
};

// An empty Facts() means that the routine must not be recognised. Those rows mostly change one
// instruction of the released routine, and each must be enough to refuse it.
void TestStarterDex::gameRoutine_data()
{
    QTest::addColumn<QByteArray>("routine");
    QTest::addColumn<std::optional<GameStarterDex>>("facts");

    using Facts = std::optional<GameStarterDex>;
    QTest::newRow("as released") << routineBytes("4b", "f7d2", "3d", "6d3e") << Facts(retailGame);
    QTest::newRow("the dispatcher elsewhere")
        << routineBytes("4b", "f7d2", "3d", "1d3e") << Facts(GameStarterDex{0xD2F7, 0x3D, 0x3E1D});
    QTest::newRow("the flags elsewhere, another predef, other marks")
        << routineBytes("01", "00d3", "3e", "6d3e") << Facts(GameStarterDex{0xD300, 0x3E, 0x3E6D});
    // No. 151 is bit 6 of the byte 150 / 8 = 18 (hex 12) after the first. FFED + 12 is FFFF, the
    // last address there is; from FFEE it would run past it.
    QTest::newRow("the flags as high as No. 151 can be")
        << routineBytes("4b", "edff", "3d", "6d3e") << Facts(GameStarterDex{0xFFED, 0x3D, 0x3E6D});
    QTest::newRow("the flags too high for No. 151") << routineBytes("4b", "eeff", "3d", "6d3e") << Facts();
    QTest::newRow("marks one byte, clears another") << QByteArray("3e4beaf7d23e3dcd6d3eafeaf8d2c9") << Facts();
    QTest::newRow("a jump for the call") << QByteArray("3e4beaf7d23e3dc36d3eafeaf7d2c9") << Facts();
    QTest::newRow("ld a, [flags] for the mark") << QByteArray("3e4bfaf7d23e3dcd6d3eafeaf7d2c9") << Facts();
    QTest::newRow("no xor a") << QByteArray("3e4beaf7d23e3dcd6d3e00eaf7d2c9") << Facts();
    QTest::newRow("no return") << QByteArray("3e4beaf7d23e3dcd6d3eafeaf7d200") << Facts();
    QTest::newRow("other bytes") << QByteArray("000000000000000000000000000000") << Facts();
}

// The facts come from the game's routine while it has the game's shape.
void TestStarterDex::gameRoutine()
{
    QFETCH(QByteArray, routine);
    QFETCH(std::optional<GameStarterDex>, facts);

    const std::optional<GameStarterDex> read = gameStarterDex(byteView(withBytes(retailRom(), starterDexRoutineOffset, routine)), releasedDex);
    QCOMPARE(read.has_value(), facts.has_value());
    if (facts) {
        QCOMPARE(read->ownedFlags, facts->ownedFlags);
        QCOMPARE(read->pagePredef, facts->pagePredef);
        QCOMPARE(read->predefCall, facts->predefCall);
    }
    // The routine is 15 bytes long, so this ROM ends one byte early, before the return. It must
    // give no facts instead of being read past its end.
    QVERIFY(!gameStarterDex(byteView(retailRom().first(starterDexRoutineOffset + 14)), releasedDex));
}

// Each mark is 21 with the address and CB with the bit (ld hl; set bit, [hl]), where the last byte
// is C6 + 8 * bit: bit 2 gives D6. After the call and xor a, EA clears each marked byte. Number n
// sits in byte (n - 1) / 8 at bit (n - 1) % 8.
void TestStarterDex::layOut_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<GameStarterDex>("game");
    QTest::addColumn<Starters>("species");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("routine");

    const QByteArray red = retailRom(GameVersion::Red);
    QTest::newRow("as released") << red << retailGame << Starters{0xB0, 0xB1, 0x99} << gameEntry << QByteArray();
    // The same three species in other places still count as the released ones, so the game's own
    // routine serves and the space stays empty.
    QTest::newRow("released, in another order") << red << retailGame << Starters{0x99, 0xB0, 0xB1} << gameEntry << QByteArray();
    // Nos. 25, 19 and 151: bit 0 of D2FA, bit 2 of D2F9, bit 6 of D309.
    QTest::newRow("Pikachu, Rattata, Mew")
        << red << retailGame << Starters{0x54, 0xA5, 0x15} << ourEntry
        << QByteArray("21fad2cbc6 21f9d2cbd6 2109d3cbf6 3e3dcd6d3eaf eafad2 eaf9d2 ea09d3 c9");
    // Nos. 2 and 1 share D2F7 (bits 1 and 0) with No. 25 apart.
    QTest::newRow("two in one byte")
        << red << retailGame << Starters{0x09, 0x99, 0x54} << ourEntry
        << QByteArray("21f7d2cbce 21f7d2cbc6 21fad2cbc6 3e3dcd6d3eaf eaf7d2 eaf7d2 eafad2 c9");
    // 1F gets neither a mark nor a clear. The other two are Nos. 7 and 4, bits 6 and 3 of D2F7,
    // and that byte is cleared once for each of them.
    QTest::newRow("a glitch number, no mark")
        << red << retailGame << Starters{0x1F, 0xB1, 0xB0} << ourEntry
        << QByteArray("21f7d2cbf6 21f7d2cbde 3e3dcd6d3eaf eaf7d2 eaf7d2 c9");
    // No. 150 is bit 5 of the same byte as No. 151, so its last byte is C6 + 28 = EE. 00 adds
    // nothing.
    QTest::newRow("Nos. 151 and 150, and 00")
        << red << retailGame << Starters{0x15, 0x83, 0x00} << ourEntry
        << QByteArray("2109d3cbf6 2109d3cbee 3e3dcd6d3eaf ea09d3 ea09d3 c9");
    // With nothing to mark, only the predef call, xor a and the return remain. The entry still
    // leads to our routine, as the game's own would mark the released starters.
    QTest::newRow("no Pokédex number at all")
        << red << retailGame << Starters{0x00, 0xBF, 0xFF} << ourEntry << QByteArray("3e3dcd6d3eaf c9");
    // The numbers are the ROM's own: here Pikachu is No. 1 and Rattata No. 200.
    QTest::newRow("the ROM's own numbers")
        << withBytes(withBytes(red, pokedexNumbersOffset + 0x54 - 1, "01"), pokedexNumbersOffset + 0xA5 - 1, "c8")
        << retailGame << Starters{0x54, 0xA5, 0x15} << ourEntry << QByteArray("21f7d2cbc6 2109d3cbf6 3e3dcd6d3eaf eaf7d2 ea09d3 c9");
}

void TestStarterDex::layOut()
{
    QFETCH(QByteArray, rom);
    QFETCH(GameStarterDex, game);
    QFETCH(Starters, species);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, routine);

    const StarterDex dex = layOutStarterDex(byteView(rom), releasedDex, game, species);
    QCOMPARE(arrayOf(dex.predefEntry).toHex(), entry);
    // The table's spaces are only for reading and are taken out here; the comparison covers the
    // whole space, so bytes after the routine must be zero.
    QCOMPARE(arrayOf(dex.space).toHex(), space(routine.replace(' ', "")));
}

void TestStarterDex::inPlace_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<bool>("inPlace");

    const QByteArray red = retailRom(GameVersion::Red);
    const QByteArray changed = patched(red, 0x54, 0xA5, 0x15);
    // With three marks our routine is 3 * 5 bytes of marks, 6 for the call and xor a, 3 * 3 of
    // clears and 1 for the return: 31 in all.
    const qint64 afterRoutine = starterDexSpaceOffset + 31;
    QTest::newRow("as released") << red << true;
    QTest::newRow("changed by us") << changed << true;
    // The entry and the space are judged apart: either known entry goes with either an empty space
    // or a routine of ours.
    QTest::newRow("our entry, an empty space") << withBytes(red, starterDexPredefEntry, ourEntry) << true;
    QTest::newRow("the game's entry, our routine") << withBytes(changed, starterDexPredefEntry, gameEntry) << true;
    QTest::newRow("a routine with no marks") << withBytes(red, starterDexSpaceOffset, "3e3dcd6d3eafc9") << true;
    QTest::newRow("the entry pointing elsewhere") << withBytes(red, starterDexPredefEntry, "17e040") << false;
    QTest::newRow("the entry in another bank") << withBytes(red, starterDexPredefEntry, "18dc40") << false;
    // Offset 63 is the last byte of the space; a single byte there is enough to call it used.
    QTest::newRow("the space in use") << withBytes(red, starterDexSpaceOffset + 63, "ff") << false;
    QTest::newRow("something after our routine") << withBytes(changed, afterRoutine, "01") << false;
    QTest::newRow("a mark outside the flags")
        << withBytes(red, starterDexSpaceOffset, "2100c0cbc63e3dcd6d3eafea00c0c9") << false;
    QTest::newRow("another dispatcher")
        << withBytes(red, starterDexSpaceOffset, "21f7d2cbc63e3dcd1d3eafeaf7d2c9") << false;
    QTest::newRow("another predef")
        << withBytes(red, starterDexSpaceOffset, "21f7d2cbc63e3ecd6d3eafeaf7d2c9") << false;
    QTest::newRow("four marks")
        << withBytes(red, starterDexSpaceOffset, "21f7d2cbc621f7d2cbc621f7d2cbc621f7d2cbc63e3dcd6d3eafc9") << false;
    QTest::newRow("no return") << withBytes(red, starterDexSpaceOffset, "21f7d2cbc63e3dcd6d3eafeaf7d200") << false;
    QTest::newRow("too short for the space") << red.first(starterDexSpaceOffset + starterDexSpaceSize - 1) << false;
    // The game's routine marks Nos. 1, 2, 4 and 7; the table says
    // Charmander is No. 5.
    QTest::newRow("the Pokédex numbers elsewhere") << withBytes(red, pokedexNumbersOffset + 0xB0 - 1, "05") << false;
    // 4B has bits 0, 1, 3 and 6 set, for Nos. 1, 2, 4 and 7. 43 lacks bit 3, so No. 4, Charmander,
    // would go unmarked.
    QTest::newRow("the game's routine marking others")
        << withBytes(red, starterDexRoutineOffset + 1, "43") << false;
    // IndexToPokedex reads the Pokédex numbers elsewhere in its bank; where
    // it has another shape, they are not found.
    QByteArray movedNumbers = withBytes(red, 0x41017, "0060");
    // Address 6000 in bank 10 is offset 10 * 4000 + 2000 = 42000, matching the pointer set above.
    movedNumbers.replace(0x42000, lastSpeciesNumber, red.mid(pokedexNumbersOffset, lastSpeciesNumber));
    // The old table now gives No. 5 for every species. If it were still read, the game's marks
    // would not fit the starters and the row would fail.
    movedNumbers.replace(pokedexNumbersOffset, lastSpeciesNumber, QByteArray(lastSpeciesNumber, char(0x05)));
    QTest::newRow("the Pokédex numbers where IndexToPokedex reads them") << movedNumbers << true;
    QTest::newRow("no IndexToPokedex") << withBytes(red, 0x41010, "00") << false;
    QTest::newRow("other bytes") << romImage(retailRomSize) << false;
}

// The facts are always the released ones, not read from the row's ROM, so a refusal comes from
// starterDexInPlace itself.
void TestStarterDex::inPlace()
{
    QFETCH(QByteArray, rom);
    QFETCH(bool, inPlace);

    QCOMPARE(starterDexInPlace(byteView(rom), releasedDex, retailGame), inPlace);
}

void TestStarterDex::change_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("space");
    QTest::addColumn<QByteArray>("expected"); // the whole ROM after the change

    const QByteArray red = retailRom(GameVersion::Red);
    const QByteArray blue = retailRom(GameVersion::Blue);
    const QByteArray changed = patched(red, 0x54, 0xA5, 0x15);
    const QByteArray elsewhere = withBytes(red, starterDexPredefEntry, "17e040");
    // Byte 40 lies beyond the 31 bytes our longest routine takes, yet the space counts as used and
    // the page is left alone.
    const QByteArray inUse = withBytes(red, starterDexSpaceOffset + 40, "c3");
    const QByteArray empty = space("");

    QTest::newRow("new starters")
        << red << FieldTexts{"54", "A5", "15"} << ourEntry
        << space("21fad2cbc621f9d2cbd62109d3cbf63e3dcd6d3eafeafad2eaf9d2ea09d3c9") << changed;
    // No mark for the glitch number; Nos. 150 and 2.
    QTest::newRow("new starters on Blue")
        << blue << FieldTexts{"1F", "83", "09"} << ourEntry
        << space("2109d3cbee21f7d2cbce3e3dcd6d3eafea09d3eaf7d2c9") << patched(blue, 0x1F, 0x83, 0x09);
    // The result must equal the original byte for byte, checksum included.
    QTest::newRow("all 0 on a released ROM") << red << FieldTexts{"0", "0", "0"} << gameEntry << empty << red;
    QTest::newRow("back to the released three") << changed << FieldTexts{"B0", "B1", "99"} << gameEntry << empty << red;
    QTest::newRow("the released three in another order")
        << changed << FieldTexts{"99", "B0", "B1"} << gameEntry << empty << patched(red, 0x99, 0xB0, 0xB1);
    // 0 keeps the starter the ROM has now, not the released one: Pikachu and Mew stay. The routine
    // is laid out anew for all three, with No. 2 as bit 1 of D2F7.
    QTest::newRow("one starter changed again")
        << changed << FieldTexts{"0", "09", "0"} << ourEntry
        << space("21fad2cbc621f7d2cbce2109d3cbf63e3dcd6d3eafeafad2eaf7d2ea09d3c9") << patched(red, 0x54, 0x09, 0x15);
    // The page stays as it is, but the other places still change, hence patched() on the same ROM.
    QTest::newRow("the entry pointing elsewhere")
        << elsewhere << FieldTexts{"54", "A5", "15"} << QByteArray("17e040") << empty
        << patched(elsewhere, 0x54, 0xA5, 0x15);
    QTest::newRow("the space in use")
        << inUse << FieldTexts{"54", "A5", "15"} << gameEntry << spaceOf(inUse) << patched(inUse, 0x54, 0xA5, 0x15);
    QTest::newRow("a title of its own")
        << withTitle(red, "POKEMON GREEN") << FieldTexts{"54", "A5", "15"} << ourEntry
        << space("21fad2cbc621f9d2cbd62109d3cbf63e3dcd6d3eafeafad2eaf9d2ea09d3c9")
        << patched(withTitle(red, "POKEMON GREEN"), 0x54, 0xA5, 0x15);

    // A game built with its predef dispatcher three bytes later, and with
    // its owned flags at D300: our routine calls and marks what the game's
    // own routine does, and is known again as ours.
    const QByteArray moved = withBytes(withPredefDispatcherAt(red, 0x3E70), starterDexRoutineOffset,
                                       routineBytes("4b", "00d3", "3d", "703e"));
    // The offsets from the first flag byte are those of the released game: No. 25 is at D300 + 3,
    // No. 19 at D300 + 2 and No. 151 at D300 + 12. The call goes to 3E70.
    const QByteArray movedSpace = space("2103d3cbc62102d3cbd62112d3cbf63e3dcd703eafea03d3ea02d3ea12d3c9");
    const QByteArray movedChanged = withPage(patched(moved, 0x54, 0xA5, 0x15), ourEntry, movedSpace);
    QTest::newRow("the dispatcher and the flags elsewhere")
        << moved << FieldTexts{"54", "A5", "15"} << ourEntry << movedSpace << movedChanged;
    QTest::newRow("the dispatcher and the flags elsewhere, changed again")
        << movedChanged << FieldTexts{"B1", "0", "0"} << ourEntry
        << space("2100d3cbf62102d3cbd62112d3cbf63e3dcd703eafea00d3ea02d3ea12d3c9")
        << withPage(patched(moved, 0xB1, 0xA5, 0x15), ourEntry,
                    space("2100d3cbf62102d3cbd62112d3cbf63e3dcd703eafea00d3ea02d3ea12d3c9"));
    // withPage is used for its checksum: the bytes of moved were overwritten without setting it
    // again.
    QTest::newRow("the dispatcher and the flags elsewhere, back to the released three")
        << movedChanged << FieldTexts{"B0", "B1", "99"} << gameEntry << empty << withPage(moved, gameEntry, empty);
    const QByteArray otherShape = withBytes(red, starterDexRoutineOffset, "3e4beaf7d23e3dc36d3eafeaf7d2c9");
    QTest::newRow("the game's routine of another shape")
        << otherShape << FieldTexts{"54", "A5", "15"} << gameEntry << empty << patched(otherShape, 0x54, 0xA5, 0x15);
    // Our routine from the earlier change stays, even though the released three are chosen.
    // Without facts from the game's routine the page is not touched in either direction.
    const QByteArray otherShapeChanged = withBytes(changed, starterDexRoutineOffset, "3e4beaf7d23e3dc36d3eafeaf7d2c9");
    QTest::newRow("the game's routine of another shape, changed before")
        << otherShapeChanged << FieldTexts{"B0", "B1", "99"} << ourEntry << spaceOf(changed)
        << patched(otherShapeChanged, 0xB0, 0xB1, 0x99);
}

// Through the five stages: the lab's page is changed as its rule lays it out,
// or left alone, and the checksum covers it.
void TestStarterDex::change()
{
    QFETCH(QByteArray, original);
    QFETCH(FieldTexts, texts);
    QFETCH(QByteArray, entry);
    // Hides the helper of the same name; the rows hold the space already padded.
    QFETCH(QByteArray, space);
    QFETCH(QByteArray, expected);

    QString why;
    const QByteArray rom = changedAsFile(original, texts, &why);
    // A null array stands for a failed change, and the reason is then reported.
    QVERIFY2(!rom.isNull(), qPrintable(why));

    // The entry and the space come first so that a failure there shows its hex; the last check
    // would only say that the ROMs differ.
    QCOMPARE(entryOf(rom), entry);
    QCOMPARE(spaceOf(rom), space);
    QVERIFY(rom == expected);
}

QTEST_GUILESS_MAIN(TestStarterDex)
#include "tst_starterdex.moc"
