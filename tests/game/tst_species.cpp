/*
 * Checks that speciesAt knows the numbers 0x01 to 0xBE and no others, and compares two names.
 */
#include "game/species.h"
#include "platform/coreedge.h"

#include <QTest>

class TestSpecies : public QObject
{
    Q_OBJECT

private slots:
    void everyIndexOfTheGames();
};

void TestSpecies::everyIndexOfTheGames()
{
    // An int counter, since a quint8 would wrap after 0xFF and loop forever.
    for (int index = 0; index <= 0xFF; ++index)
        QCOMPARE(speciesAt(quint8(index)).has_value(), index >= 0x01 && index <= 0xBE);
    QCOMPARE(qtText(speciesAt(0x99)->name), QStringLiteral("Bulbasaur"));
    QCOMPARE(qtText(speciesAt(0x03)->name), QString::fromUtf8("Nidoran\u2642"));
}

QTEST_GUILESS_MAIN(TestSpecies)
#include "tst_species.moc"
