/*
 * Checks the Pokédex list and the search over it. The list must hold the 151 species in order of
 * their numbers, with names that agree with speciesAt; the search is then given typed queries and
 * its matches are compared by name and order.
 */
#include "game/species.h"
#include "game/speciessearch.h"
#include "platform/coreedge.h"

#include <QTest>

class TestSpeciesSearch : public QObject
{
    Q_OBJECT

private slots:
    void pokedexHoldsThe151();
    void findPokemon_data();
    void findPokemon();
};

void TestSpeciesSearch::pokedexHoldsThe151()
{
    const std::vector<Pokemon> &list = pokedex();
    QCOMPARE(list.size(), std::size_t(151));
    // Place i holds number i + 1, so Pikachu, number 25, is at place 24.
    for (std::size_t i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].dexNumber, int(i + 1));
        QCOMPARE(speciesAt(list[i].index)->name, list[i].name);
    }
    QCOMPARE(list[24].index, quint8(0x54));
    QCOMPARE(list[24].name, std::string("Pikachu"));
}

void TestSpeciesSearch::findPokemon_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("found"); // the names found, best first, joined by "|"

    QTest::newRow("part of a name") << "pika" << "Pikachu";
    QTest::newRow("letter case") << "PiKaChU" << "Pikachu";
    QTest::newRow("whole name before longer ones") << "mew" << "Mew|Mewtwo";
    // Matches of equal rank come in Pokédex order, not by alphabet, which would put Charizard
    // first.
    QTest::newRow("start before part") << "char" << "Charmander|Charmeleon|Charizard";
    QTest::newRow("any part") << "chu" << "Pikachu|Raichu";
    QTest::newRow("full stop and space") << "mr mime" << "Mr. Mime";
    QTest::newRow("no space") << "mrmime" << "Mr. Mime";
    QTest::newRow("apostrophe") << "farfetchd" << "Farfetch'd";
    QTest::newRow("gender signs") << "nidoran" << QString::fromUtf8("Nidoran♀|Nidoran♂");
    QTest::newRow("male sign typed") << QString::fromUtf8("nidoran♂") << QString::fromUtf8("Nidoran♂");
    QTest::newRow("female sign typed") << QString::fromUtf8("Nidoran ♀") << QString::fromUtf8("Nidoran♀");
    // The whole number wins over a part of one: Electabuzz is number 125.
    QTest::newRow("number first") << "25" << "Pikachu|Electabuzz";
    QTest::newRow("leading zeros") << "001" << "Bulbasaur";
    QTest::newRow("the last number") << "151" << "Mew";
    QTest::newRow("number never matches a name") << "150" << "Mewtwo";
    QTest::newRow("nothing found") << "agumon" << "";
    QTest::newRow("number past the 151") << "152" << "";
    QTest::newRow("glitch entries are not listed") << "missingno" << "";
}

void TestSpeciesSearch::findPokemon()
{
    QFETCH(QString, query);
    QFETCH(QString, found);
    // Joining the names with "|" checks the matches and their order in one comparison; no match
    // gives the empty text.
    QStringList names;
    for (const PokemonMatch &match : ::findPokemon(coreText(query)))
        names << qtText(match.pokemon.name);
    QCOMPARE(names.join(u'|'), found);
}

QTEST_GUILESS_MAIN(TestSpeciesSearch)
#include "tst_speciessearch.moc"
