#include "game/speciesfacts.h"

#include "game/gametables.h"
#include "game/rombyte.h"

namespace {

bool hasSpeciesEntry(quint8 species)
{
    return species >= 1 && species <= lastSpeciesNumber;
}

// Where the base data of a Pokédex number from 1 to 151 begins.
std::optional<qint64> baseDataRecord(int pokedexNumber)
{
    if (pokedexNumber >= 1 && pokedexNumber <= lastPokedexNumberInBaseData)
        return baseDataOffset + (pokedexNumber - 1) * baseDataLength;
    if (pokedexNumber == mewPokedexNumber)
        return mewBaseDataOffset;
    return std::nullopt;
}

std::optional<quint8> baseDataByte(QByteArrayView rom, int pokedexNumber, int at)
{
    const std::optional<qint64> record = baseDataRecord(pokedexNumber);
    return record ? byteAt(rom, *record + at) : std::nullopt;
}

// The species of the first entry of an evolution list.
std::optional<quint8> firstEvolution(QByteArrayView rom, qint64 list)
{
    const std::optional<quint8> kind = byteAt(rom, list);
    if (kind == byLevel || kind == byTrade)
        return byteAt(rom, list + 2);
    if (kind == byItem)
        return byteAt(rom, list + 3);
    return std::nullopt; // the list's end, or something that is no list
}

quint8 evolvedOnce(QByteArrayView rom, quint8 species)
{
    const std::optional<qint64> list = evolutionList(rom, species);
    return list ? firstEvolution(rom, *list).value_or(species) : species;
}

} // namespace

std::optional<QByteArray> gameSpeciesName(QByteArrayView rom, quint8 species)
{
    const qint64 offset = speciesNamesOffset + (species - 1) * speciesNameLength;
    if (!hasSpeciesEntry(species) || offset + speciesNameLength > rom.size())
        return std::nullopt;
    QByteArrayView name = rom.sliced(offset, speciesNameLength);
    if (const qsizetype end = name.indexOf(nameEnd); end >= 0)
        name.truncate(end);
    return name.toByteArray();
}

int pokedexNumber(QByteArrayView rom, quint8 species)
{
    if (!hasSpeciesEntry(species))
        return 0;
    return byteAt(rom, pokedexNumbersOffset + species - 1).value_or(0);
}

std::optional<QByteArrayView> baseData(QByteArrayView rom, int pokedexNumber)
{
    const std::optional<qint64> record = baseDataRecord(pokedexNumber);
    if (!record || *record + baseDataLength > rom.size())
        return std::nullopt;
    return rom.sliced(*record, baseDataLength);
}

std::optional<quint8> firstType(QByteArrayView rom, int pokedexNumber)
{
    return baseDataByte(rom, pokedexNumber, firstTypeInBaseData);
}

std::optional<quint8> secondType(QByteArrayView rom, int pokedexNumber)
{
    return baseDataByte(rom, pokedexNumber, secondTypeInBaseData);
}

std::optional<BaseStats> baseStats(QByteArrayView rom, int pokedexNumber)
{
    const std::optional<QByteArrayView> data = baseData(rom, pokedexNumber);
    if (!data)
        return std::nullopt;
    BaseStats stats;
    for (int i = 0; i < baseStatCount; ++i)
        stats[i] = quint8((*data)[baseStatsInBaseData + i]);
    return stats;
}

std::optional<QByteArray> typeName(QByteArrayView rom, quint8 type)
{
    if (type >= typeCount)
        return std::nullopt;
    const std::optional<quint8> low = byteAt(rom, typeNamePointersOffset + 2 * type);
    const std::optional<quint8> high = byteAt(rom, typeNamePointersOffset + 2 * type + 1);
    if (!low || !high)
        return std::nullopt;
    const quint16 address = quint16(*low | *high << 8);
    if (address < bankSize || address >= 2 * bankSize)
        return std::nullopt;
    return nameAt(rom, romOffset(typeNamesBank, address), speciesNameLength);
}

std::optional<qint64> evolutionList(QByteArrayView rom, quint8 species)
{
    if (!hasSpeciesEntry(species))
        return std::nullopt;
    const qint64 pointer = evolutionPointersOffset + (species - 1) * 2;
    const std::optional<quint8> low = byteAt(rom, pointer);
    const std::optional<quint8> high = byteAt(rom, pointer + 1);
    if (!low || !high)
        return std::nullopt;
    const quint16 address = quint16(*low | *high << 8);
    if (address < bankSize || address >= 2 * bankSize)
        return std::nullopt;
    return romOffset(evolutionBank, address);
}

std::optional<QList<Evolution>> evolutions(QByteArrayView rom, quint8 species)
{
    const std::optional<qint64> list = evolutionList(rom, species);
    if (!list)
        return std::nullopt;
    QList<Evolution> found;
    qint64 at = *list;
    const auto next = [&] { return byteInBank(rom, evolutionBank, at++); };
    while (true) {
        const std::optional<quint8> kind = next();
        if (!kind)
            return std::nullopt;
        if (*kind == listEnd)
            return found;
        if (*kind != byLevel && *kind != byItem && *kind != byTrade)
            return std::nullopt;
        const std::optional<quint8> item = *kind == byItem ? next() : quint8(0);
        const std::optional<quint8> level = next();
        const std::optional<quint8> into = next();
        if (!item || !level || !into || !hasSpeciesEntry(*into))
            return std::nullopt;
        found.append({EvolutionKind(*kind), *level, *item, *into});
    }
}

quint8 evolved(QByteArrayView rom, quint8 species, int times)
{
    for (int i = 0; i < times; ++i)
        species = evolvedOnce(rom, species);
    return species;
}
