#include "game/species.h"

#include "game/species_data.h"

#include <QByteArray>
#include <QList>

#include <array>

namespace {

using SpeciesTable = std::array<std::optional<Species>, 256>;

SpeciesTable parseSpecies()
{
    SpeciesTable table;
    const QList<QByteArray> lines = QByteArray::fromRawData(speciesTsv, qstrlen(speciesTsv)).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // line 0 names the columns
        const QList<QByteArray> columns = lines[i].trimmed().split('\t');
        if (columns.size() != 3)
            continue;
        bool indexOk = false;
        bool dexOk = false;
        const uint index = columns[0].toUInt(&indexOk, 16);
        const int dex = columns[1].toInt(&dexOk, 10);
        if (indexOk && dexOk && index <= 0xFF)
            table[index] = Species{dex, QString::fromUtf8(columns[2])};
    }
    return table;
}

} // namespace

std::optional<Species> speciesAt(quint8 index)
{
    static const SpeciesTable table = parseSpecies();
    return table[index];
}

QString indexText(quint8 index)
{
    return QStringLiteral("%1").arg(index, 2, 16, QLatin1Char('0')).toUpper();
}

QString speciesWords(quint8 index)
{
    const std::optional<Species> species = speciesAt(index);
    if (!species)
        return QStringLiteral("no species");
    if (species->dexNumber == 0)
        return QStringLiteral("no species (%1)").arg(species->name);
    return QStringLiteral("%1 (No. %2)").arg(species->name).arg(species->dexNumber, 3, 10, QLatin1Char('0'));
}
