/*
 * Looks up names, Pokédex numbers, types and evolutions in a ROM's tables. Species and Pokédex
 * numbers count from 1, so a table is indexed with the number less one. Single bytes are read
 * through byteAt(), which gives nothing for an offset outside the ROM, and the callers turn that
 * into their own fallback: 0, the species itself, or nothing.
 */
#include "patch/speciesfacts.h"

#include "patch/gametables.h"

namespace {

constexpr char nameEnd = char(0x50);

bool hasSpeciesEntry(quint8 species)
{
    return species >= 1 && species <= lastSpeciesNumber;
}

std::optional<quint8> byteAt(QByteArrayView rom, qint64 offset)
{
    if (offset < 0 || offset >= rom.size())
        return std::nullopt;
    return quint8(rom[offset]);
}

// The species of the first entry of an evolution list.
std::optional<quint8> firstEvolution(QByteArrayView rom, qint64 list)
{
    const std::optional<quint8> kind = byteAt(rom, list);
    // An empty kind equals none of these constants, so a list outside the ROM ends at the nullopt
    // below.
    if (kind == byLevel || kind == byTrade)
        return byteAt(rom, list + 2);
    if (kind == byItem)
        return byteAt(rom, list + 3);
    return std::nullopt; // the list's end, or something that is no list
}

quint8 evolvedOnce(QByteArrayView rom, quint8 species)
{
    if (!hasSpeciesEntry(species))
        return species;
    const qint64 pointer = evolutionPointersOffset + (species - 1) * 2;
    const std::optional<quint8> low = byteAt(rom, pointer);
    const std::optional<quint8> high = byteAt(rom, pointer + 1);
    if (!low || !high)
        return species;
    // The low byte comes first: 0x05 and then 0x40 give 0x4005.
    const quint16 address = quint16(*low | *high << 8);
    // Only an address from bankSize up to 2 * bankSize can point into a switched bank; with any
    // other the species counts as not evolving.
    if (address < bankSize || address >= 2 * bankSize)
        return species;
    return firstEvolution(rom, romOffset(evolutionBank, address)).value_or(species);
}

} // namespace

std::optional<QByteArray> gameSpeciesName(QByteArrayView rom, quint8 species)
{
    // Species 0 gives an offset before the table, so the offset must not be used until
    // hasSpeciesEntry() has passed.
    const qint64 offset = speciesNamesOffset + (species - 1) * speciesNameLength;
    if (!hasSpeciesEntry(species) || offset + speciesNameLength > rom.size())
        return std::nullopt;
    QByteArrayView name = rom.sliced(offset, speciesNameLength);
    // A name that fills its whole entry has no end byte and is kept at full length.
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

std::optional<quint8> firstType(QByteArrayView rom, int pokedexNumber)
{
    if (pokedexNumber >= 1 && pokedexNumber <= lastPokedexNumberInBaseData)
        return byteAt(rom, baseDataOffset + (pokedexNumber - 1) * baseDataLength + firstTypeInBaseData);
    if (pokedexNumber == mewPokedexNumber)
        return byteAt(rom, mewBaseDataOffset + firstTypeInBaseData);
    return std::nullopt;
}

quint8 evolved(QByteArrayView rom, quint8 species, int times)
{
    // A species that does not evolve maps to itself, so further rounds leave it unchanged, as does
    // a times of 0.
    for (int i = 0; i < times; ++i)
        species = evolvedOnce(rom, species);
    return species;
}
