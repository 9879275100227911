/*
 * Tests the facts read about a species: its name, Pokédex number, types, base stats and
 * evolutions, along with the names of the types. Names and evolutions are looked up by the
 * species' internal number, types and stats by its Pokédex number, and the two must not be mixed
 * up. The rows take ordinary species, both ends of the tables, and ROMs with a changed pointer, a
 * damaged list or a cut. Where something cannot be read the functions give no value, except for
 * evolved, which gives back the species it was asked about.
 */
#include "game/gametables.h"
#include "game/rombyte.h"
#include "game/speciesfacts.h"
#include "platform/coreedge.h"
#include "romfixture.h"

#include <QTest>

class TestSpeciesFacts : public QObject
{
    Q_OBJECT

private slots:
    void namesAndTypes_data();
    void namesAndTypes();
    void secondType_data();
    void secondType();
    void typeNames_data();
    void typeNames();
    void evolved_data();
    void evolved();
    void evolvedOutsideTheTable();
    void stats_data();
    void stats();
    void evolutions_data();
    void evolutions();
};

// Makes the list known to Qt's meta-type system, through which the columns of test data keep their
// values.
Q_DECLARE_METATYPE(QList<Evolution>)

namespace {

// The fixture with a species' evolution pointer set to address.
QByteArray pointedTo(QByteArray rom, quint8 species, quint16 address)
{
    // Pointers are two bytes each and begin with species 1, so that of B0 lies 0xAF * 2 = 350
    // bytes into the table.
    const qint64 pointer = evolutionPointersOffset + (species - 1) * 2;
    rom[pointer] = char(address & 0xFF);
    rom[pointer + 1] = char(address >> 8);
    return rom;
}

} // namespace

void TestSpeciesFacts::namesAndTypes_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<QByteArray>("name"); // in the game's characters; empty: no name
    QTest::addColumn<int>("dex");
    QTest::addColumn<int>("type"); // -1: none

    QTest::newRow("a name of ten") << 0xB0 << QByteArray::fromHex("828780918c808d838491") << 4 << 0x14;
    QTest::newRow("a shorter name") << 0x54 << QByteArray::fromHex("8f888a80828794") << 25 << 0x17;
    QTest::newRow("gender sign") << 0x0F << QByteArray::fromHex("8d88838e91808df5") << 29 << 0x03;
    QTest::newRow("Mew's data stands apart") << 0x15 << QByteArray::fromHex("8c8496") << 151 << 0x18;
    QTest::newRow("the last species") << 0xBE << QByteArray::fromHex("9588829391848481848b") << 71 << 0x16;
    // A glitch number has a name in the table but Pokédex number 0, and with that no type.
    QTest::newRow("a glitch number") << 0x1F << QByteArray::fromHex("8c889292888d868d8ee8") << 0 << -1;
    QTest::newRow("00") << 0x00 << QByteArray() << 0 << -1;
    QTest::newRow("past the table") << 0xBF << QByteArray() << 0 << -1;
}

void TestSpeciesFacts::namesAndTypes()
{
    QFETCH(int, species);
    QFETCH(QByteArray, name);
    QFETCH(int, dex);
    QFETCH(int, type);

    const QByteArray rom = retailRom();
    // No name and an empty name both end up as an empty array here. Comparing in hex makes a
    // failure readable, as the bytes are not ASCII.
    QCOMPARE(arrayOf(gameSpeciesName(byteView(rom), findGameTables(byteView(rom)), quint8(species)).value_or(Bytes())).toHex(), name.toHex());
    QCOMPARE(pokedexNumber(byteView(rom), findGameTables(byteView(rom)), quint8(species)), dex);
    // The type is asked for by the Pokédex number the row expects, not by the one just read, so an
    // error in one lookup does not carry over into the other.
    QCOMPARE(firstType(byteView(rom), findGameTables(byteView(rom)), dex).has_value(), type >= 0);
    if (type >= 0)
        QCOMPARE(int(*firstType(byteView(rom), findGameTables(byteView(rom)), dex)), type);
}

void TestSpeciesFacts::secondType_data()
{
    QTest::addColumn<int>("dex");
    QTest::addColumn<int>("type"); // -1: none

    QTest::newRow("Bulbasaur: grass, poison") << 1 << 0x03;
    QTest::newRow("Charizard: fire, flying") << 6 << 0x02;
    // A species of one type has it in both places, so the second type is 0x17 like the first, and
    // not missing.
    QTest::newRow("Pikachu: electric alone") << 25 << 0x17;
    QTest::newRow("Mew's data stands apart") << 151 << 0x18;
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("152") << 152 << -1;
}

void TestSpeciesFacts::secondType()
{
    QFETCH(int, dex);
    QFETCH(int, type);

    const QByteArray rom = retailRom();
    // The leading :: is needed: within the class the plain name means the test slot, which hides
    // the function under test.
    const std::optional<quint8> second = ::secondType(byteView(rom), findGameTables(byteView(rom)), dex);
    QCOMPARE(second.has_value(), type >= 0);
    if (second)
        QCOMPARE(int(*second), type);
}

void TestSpeciesFacts::typeNames_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("name"); // in the game's characters; null: none

    const QByteArray rom = retailRom();
    // Points type 0x17, electric, at another address. Its pointer lies 2 * 0x17 = 46 bytes into
    // the table, low byte first. Within this function the lambda hides the helper of the same
    // name.
    const auto pointedTo = [&](quint16 address) {
        QByteArray changed = rom;
        changed[qsizetype(typeNamePointersOffset + 2 * 0x17)] = char(address & 0xFF);
        changed[qsizetype(typeNamePointersOffset + 2 * 0x17 + 1)] = char(address >> 8);
        return changed;
    };
    // The offset of the name itself, found through the fixture's own pointer, so that the rows
    // below can overwrite or cut it.
    const qint64 electric = romOffset(typeNamesBank, *wordAt(byteView(rom), typeNamePointersOffset + 2 * 0x17));
    QByteArray tenLetters = rom;
    // Ten letters and the end mark 0x50 are the longest name that is read. ELECTRIC with its mark
    // takes 9 bytes, so this runs 2 bytes past it; no row reads what lies there.
    tenLetters.replace(electric, 11, QByteArray(10, char(0x84)) + char(0x50));
    QByteArray unended = rom;
    unended.replace(electric, 11, QByteArray(11, char(0x84)));

    QTest::newRow("electric") << rom << 0x17 << QByteArray::fromHex("848b848293918882");
    QTest::newRow("normal") << rom << 0x00 << QByteArray::fromHex("8d8e918c808b");
    QTest::newRow("dragon, the last") << rom << 0x1A << QByteArray::fromHex("839180868e8d");
    // The unused numbers between the types still have pointers, and this one leads to the name of
    // type 0.
    QTest::newRow("a byte between ghost and fire") << rom << 0x0A << QByteArray::fromHex("8d8e918c808b");
    QTest::newRow("past the table") << rom << 0x1B << QByteArray();
    QTest::newRow("FF") << rom << 0xFF << QByteArray();
    QTest::newRow("a pointer below the bank") << pointedTo(0x3FFF) << 0x17 << QByteArray();
    QTest::newRow("a pointer past the bank") << pointedTo(0x8000) << 0x17 << QByteArray();
    QTest::newRow("a name of ten") << tenLetters << 0x17 << QByteArray(10, char(0x84));
    QTest::newRow("no end within ten") << unended << 0x17 << QByteArray();
    QTest::newRow("cut inside the name") << rom.left(electric + 3) << 0x17 << QByteArray();
    // Leaves one byte of the first pointer, half of what is needed.
    QTest::newRow("cut inside the pointers") << rom.left(typeNamePointersOffset + 1) << 0x00 << QByteArray();
}

void TestSpeciesFacts::typeNames()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, type);
    QFETCH(QByteArray, name);

    const std::optional<QByteArray> read = optionalArrayOf(typeName(byteView(rom), findGameTables(byteView(rom)), quint8(type)));
    // Null and empty differ here: a default QByteArray is null and stands for no name, while an
    // array read from the ROM is expected to match byte for byte.
    QCOMPARE(read.has_value(), !name.isNull());
    if (read)
        QCOMPARE(read->toHex(), name.toHex());
}

void TestSpeciesFacts::evolved_data()
{
    QTest::addColumn<int>("species");
    QTest::addColumn<int>("once");
    QTest::addColumn<int>("twice");

    QTest::newRow("Charmander, by level") << 0xB0 << 0xB2 << 0xB4;
    // A species at the end of its line stays as it is, so a second step from Raichu, 55, changes
    // nothing. Where a list has several entries the first is taken.
    QTest::newRow("Pikachu, by an item") << 0x54 << 0x55 << 0x55;
    QTest::newRow("Rattata") << 0xA5 << 0xA6 << 0xA6;
    QTest::newRow("Mew, an empty list") << 0x15 << 0x15 << 0x15;
    QTest::newRow("Eevee, the first of three") << 0x66 << 0x67 << 0x67;
    QTest::newRow("Abra, then by trade") << 0x94 << 0x26 << 0x95;
    QTest::newRow("Gastly") << 0x19 << 0x93 << 0x0E;
    QTest::newRow("Dratini") << 0x58 << 0x59 << 0x42;
    QTest::newRow("a glitch number") << 0x1F << 0x1F << 0x1F;
    QTest::newRow("00") << 0x00 << 0x00 << 0x00;
    QTest::newRow("past the table") << 0xBF << 0xBF << 0xBF;
    QTest::newRow("FF") << 0xFF << 0xFF << 0xFF;
}

void TestSpeciesFacts::evolved()
{
    QFETCH(int, species);
    QFETCH(int, once);
    QFETCH(int, twice);

    const QByteArray rom = retailRom();
    // Without a count one step is taken; the next line asks for two, as in B0 to B2 to B4.
    QCOMPARE(int(::evolved(byteView(rom), findGameTables(byteView(rom)), quint8(species))), once);
    QCOMPARE(int(::evolved(byteView(rom), findGameTables(byteView(rom)), quint8(species), 2)), twice);
}

// A pointer out of the bank, or past the end of the ROM, and a list of
// something else than evolutions leave the species as it is.
void TestSpeciesFacts::evolvedOutsideTheTable()
{
    const qint64 charmander = evolutionPointersOffset + (0xB0 - 1) * 2;
    QByteArray rom = retailRom();
    // Only the high byte is changed, which is enough to move the address past 0x7FFF whatever the
    // low byte is.
    rom[charmander + 1] = char(0x80); // address 0x80xx: outside the bank
    QCOMPARE(int(::evolved(byteView(rom), findGameTables(byteView(rom)), 0xB0)), 0xB0);

    // Starts again from a fresh ROM, because the pointer just spoilt is needed to find the list.
    rom = retailRom();
    const qint64 list = romOffset(evolutionBank, quint16(quint8(rom[charmander]) | quint8(rom[charmander + 1]) << 8));
    // The first byte of an entry is the kind of evolution, and 04 is none of the known ones.
    rom[list] = char(0x04);
    QCOMPARE(int(::evolved(byteView(rom), findGameTables(byteView(rom)), 0xB0)), 0xB0);
    QCOMPARE(int(::evolved(byteView(rom.left(list + 2)), findGameTables(byteView(rom.left(list + 2))), 0xB2)), 0xB2); // Charmeleon's list lies past the end

    // Leaves the low byte of the pointer and not the high one.
    QCOMPARE(int(::evolved(byteView(rom.left(charmander + 1)), findGameTables(byteView(rom.left(charmander + 1))), 0xB0)), 0xB0);
}

void TestSpeciesFacts::stats_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("dex");
    QTest::addColumn<QByteArray>("stats"); // HP, Attack, Defense, Speed, Special; empty: none

    const QByteArray rom = retailRom();
    // In these rows each stat is 10 more than the one before it: Pikachu's are 35, 45, 55, 65 and
    // 75. Stats read in the wrong order or from a neighbouring entry would therefore show.
    QTest::newRow("Pikachu") << rom << 25 << QByteArray::fromHex("232d37414b");
    QTest::newRow("the first") << rom << 1 << QByteArray::fromHex("0b151f2933");
    QTest::newRow("the last before Mew") << rom << 150 << QByteArray::fromHex("3c46505a64");
    QTest::newRow("Mew's data stands apart") << rom << 151 << QByteArray::fromHex("3d47515b65");
    QTest::newRow("0") << rom << 0 << QByteArray();
    QTest::newRow("152") << rom << 152 << QByteArray();
    // Number 25 has 24 entries before it. Three bytes of its own remain, fewer than the five stats
    // take.
    QTest::newRow("cut inside the stats") << rom.left(baseDataOffset + 24 * baseDataLength + 3) << 25 << QByteArray();
}

void TestSpeciesFacts::stats()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, dex);
    QFETCH(QByteArray, stats);

    const std::optional<BaseStats> read = baseStats(byteView(rom), findGameTables(byteView(rom)), dex);
    // Stats that could not be read become an empty array, which is what the failing rows expect.
    QCOMPARE(read ? QByteArray(reinterpret_cast<const char *>(read->data()), baseStatCount).toHex() : QByteArray(),
             stats.toHex());
}

void TestSpeciesFacts::evolutions_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("species");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<Evolution>>("evolutions");

    const QByteArray rom = retailRom();
    // The first offset past the bank. The lists below are laid directly before it, so that reading
    // on would leave the bank.
    const qint64 bankEnd = (evolutionBank + 1) * bankSize;
    QByteArray unended = pointedTo(rom, 0xB0, bankAddress(bankEnd - 3));
    // A complete entry, to B2 at level 0x10 = 16, that fills the last three bytes. The 00 that
    // should close the list has no room left in the bank.
    unended.replace(bankEnd - 3, 3, QByteArray::fromHex("0110b2"));
    QByteArray unknownKind = pointedTo(rom, 0xB0, bankAddress(bankEnd - 4));
    unknownKind.replace(bankEnd - 4, 4, QByteArray::fromHex("04100000"));
    QByteArray noSpecies = pointedTo(rom, 0xB0, bankAddress(bankEnd - 4));
    // The list is whole and closed by 00, but its target BF is one past the last species, BE. A
    // single bad entry makes the whole list unreadable.
    noSpecies.replace(bankEnd - 4, 4, QByteArray::fromHex("0110bf00"));
    const qint64 pointer = evolutionPointersOffset + (0xB0 - 1) * 2;

    // The values are the kind, the level, the item and the species evolved into. Evolutions by
    // item or trade have level 1, and those without an item have 0 there.
    QTest::newRow("by level") << rom << 0xB0 << true << QList<Evolution>{{byLevel, 16, 0, 0xB2}};
    QTest::newRow("by an item") << rom << 0x54 << true << QList<Evolution>{{byItem, 1, 0x21, 0x55}};
    QTest::newRow("by trade") << rom << 0x26 << true << QList<Evolution>{{byTrade, 1, 0, 0x95}};
    QTest::newRow("three, in order") << rom << 0x66 << true
                                     << QList<Evolution>{{byItem, 1, 0x20, 0x67}, {byItem, 1, 0x21, 0x68},
                                                         {byItem, 1, 0x22, 0x69}};
    // An empty list counts as read. Mew has no evolutions, which is not the same as 00 or BF,
    // where there is no list to read.
    QTest::newRow("none") << rom << 0x15 << true << QList<Evolution>{};
    QTest::newRow("00") << rom << 0x00 << false << QList<Evolution>{};
    QTest::newRow("past the table") << rom << 0xBF << false << QList<Evolution>{};
    QTest::newRow("a pointer below the bank") << pointedTo(rom, 0xB0, 0x3FFF) << 0xB0 << false << QList<Evolution>{};
    QTest::newRow("a pointer past the bank") << pointedTo(rom, 0xB0, 0x8000) << 0xB0 << false << QList<Evolution>{};
    QTest::newRow("a list that does not end in the bank") << unended << 0xB0 << false << QList<Evolution>{};
    QTest::newRow("an unknown kind") << unknownKind << 0xB0 << false << QList<Evolution>{};
    QTest::newRow("a number with no species") << noSpecies << 0xB0 << false << QList<Evolution>{};
    QTest::newRow("cut inside the pointer") << rom.left(pointer + 1) << 0xB0 << false << QList<Evolution>{};
}

void TestSpeciesFacts::evolutions()
{
    QFETCH(QByteArray, rom);
    QFETCH(int, species);
    QFETCH(bool, read);
    QFETCH(QList<Evolution>, evolutions);

    const std::optional<std::vector<Evolution>> found = ::evolutions(byteView(rom), findGameTables(byteView(rom)), quint8(species));
    QCOMPARE(found.has_value(), read);
    if (found)
        QCOMPARE(QList<Evolution>(found->begin(), found->end()), evolutions);
}

QTEST_GUILESS_MAIN(TestSpeciesFacts)
#include "tst_speciesfacts.moc"
