/*
 * Looks up names, Pokédex numbers, base data, types and evolutions in a ROM, at the offsets held
 * in GameTables. Names and evolution lists go by species number, while base data, types and stats
 * go by Pokédex number, so a caller holding a species number passes it through pokedexNumber()
 * first. Nothing is kept between calls. A missing table or failed read gives an empty optional,
 * except that pokedexNumber() gives 0 and evolved() gives the species it had reached.
 */
#include "game/speciesfacts.h"

#include "game/gametables.h"
#include "game/rombyte.h"

namespace {

bool hasSpeciesEntry(std::uint8_t species)
{
    return species >= 1 && species <= lastSpeciesNumber;
}

// Where the base data of a Pokédex number from 1 to 151 begins.
std::optional<std::int64_t> baseDataRecord(const GameTables &tables, int pokedexNumber)
{
    if (!tables.baseData)
        return std::nullopt;
    // Records count from number 1, so number 4 begins three records after the table's start.
    if (pokedexNumber >= 1 && pokedexNumber <= lastPokedexNumberInBaseData)
        return tables.baseData->numbered + (pokedexNumber - 1) * baseDataLength;
    // Mew's record has an offset of its own because a game may keep it apart from the others, even
    // in another bank.
    if (pokedexNumber == mewPokedexNumber)
        return tables.baseData->mew;
    // The 0 that pokedexNumber() gives for no Pokémon ends here too.
    return std::nullopt;
}

std::optional<std::uint8_t> baseDataByte(ByteView rom, const GameTables &tables, int pokedexNumber, int at)
{
    const std::optional<std::int64_t> record = baseDataRecord(tables, pokedexNumber);
    return record ? byteAt(rom, *record + at) : std::nullopt;
}

// The species of the first entry of an evolution list.
std::optional<std::uint8_t> firstEvolution(ByteView rom, std::int64_t list)
{
    // An empty kind equals none of the constants, so a read outside the ROM falls through to the
    // last return.
    const std::optional<std::uint8_t> kind = byteAt(rom, list);
    if (kind == byLevel || kind == byTrade)
        return byteAt(rom, list + 2);
    // An item entry holds the item's number before the level, which puts the species one byte
    // further on than in the other kinds.
    if (kind == byItem)
        return byteAt(rom, list + 3);
    return std::nullopt; // the list's end, or something that is no list
}

std::uint8_t evolvedOnce(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<std::int64_t> list = evolutionList(rom, tables, species);
    // A species with no readable evolution stays itself, so evolved() can repeat this step without
    // a check.
    return list ? firstEvolution(rom, *list).value_or(species) : species;
}

// The offset in bank of a switchable bank's address read at pointer;
// nothing outside the ROM or the bank's addresses.
std::optional<std::int64_t> bankPointer(ByteView rom, std::int64_t pointer, int bank)
{
    const std::optional<std::uint16_t> address = wordAt(rom, pointer);
    if (!address || *address < bankSize || *address >= 2 * bankSize)
        return std::nullopt;
    // The readers used on this offset here, byteAt(), byteInBank() and nameAt(), compare it with
    // the ROM's size themselves.
    return romOffset(bank, *address);
}

} // namespace

std::optional<Bytes> gameSpeciesName(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    if (!tables.speciesNames)
        return std::nullopt;
    const std::int64_t offset = *tables.speciesNames + (species - 1) * speciesNameLength;
    // Species 0 would put the offset one name before the table, so the number is checked before
    // the offset is used.
    if (!hasSpeciesEntry(species) || offset + speciesNameLength > sizeOf(rom))
        return std::nullopt;
    const ByteView name = rom.subspan(std::size_t(offset), speciesNameLength);
    // A name that fills its whole field has no end byte; the search then stops at the field's end
    // and the full length is kept.
    return Bytes(name.begin(), std::find(name.begin(), name.end(), nameEnd));
}

int pokedexNumber(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    if (!hasSpeciesEntry(species) || !tables.pokedexNumbers)
        return 0;
    return byteAt(rom, *tables.pokedexNumbers + species - 1).value_or(0);
}

std::optional<ByteView> baseData(ByteView rom, const GameTables &tables, int pokedexNumber)
{
    const std::optional<std::int64_t> record = baseDataRecord(tables, pokedexNumber);
    // The whole record must fit, which lets baseStats() copy from it without checks of its own.
    if (!record || *record + baseDataLength > sizeOf(rom))
        return std::nullopt;
    return rom.subspan(std::size_t(*record), baseDataLength);
}

std::optional<std::uint8_t> firstType(ByteView rom, const GameTables &tables, int pokedexNumber)
{
    return baseDataByte(rom, tables, pokedexNumber, firstTypeInBaseData);
}

std::optional<std::uint8_t> secondType(ByteView rom, const GameTables &tables, int pokedexNumber)
{
    return baseDataByte(rom, tables, pokedexNumber, secondTypeInBaseData);
}

std::optional<BaseStats> baseStats(ByteView rom, const GameTables &tables, int pokedexNumber)
{
    const std::optional<ByteView> data = baseData(rom, tables, pokedexNumber);
    if (!data)
        return std::nullopt;
    BaseStats stats;
    std::copy_n(data->begin() + baseStatsInBaseData, baseStatCount, stats.begin());
    return stats;
}

std::optional<Bytes> typeName(ByteView rom, const GameTables &tables, std::uint8_t type)
{
    if (type >= typeCount || !tables.typeNames)
        return std::nullopt;
    const std::optional<std::int64_t> name
        = bankPointer(rom, tables.typeNames->pointers + 2 * type, tables.typeNames->bank);
    if (!name)
        return std::nullopt;
    return nameAt(rom, *name, speciesNameLength);
}

std::optional<std::int64_t> evolutionList(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    if (!hasSpeciesEntry(species) || !tables.evolutions)
        return std::nullopt;
    return bankPointer(rom, tables.evolutions->pointers + (species - 1) * 2, tables.evolutions->bank);
}

std::optional<std::vector<Evolution>> evolutions(ByteView rom, const GameTables &tables, std::uint8_t species)
{
    const std::optional<std::int64_t> list = evolutionList(rom, tables, species);
    if (!list)
        return std::nullopt;
    std::vector<Evolution> found;
    std::int64_t at = *list;
    // Each call moves on one byte, so the calls below must keep the order of an entry's bytes.
    // Past the bank's end it gives nothing, which stops the loop on a list without an end byte.
    const auto next = [&] { return byteInBank(rom, tables.evolutions->bank, at++); };
    while (true) {
        const std::optional<std::uint8_t> kind = next();
        if (!kind)
            return std::nullopt;
        if (*kind == listEnd)
            return found;
        if (*kind != byLevel && *kind != byItem && *kind != byTrade)
            return std::nullopt;
        // Other kinds have no item byte, so nothing is read for them. The bytes byItem, 10, 1, 38
        // give item 10, level 1, species 38; byLevel, 16, 2 gives level 16, item 0, species 2.
        const std::optional<std::uint8_t> item = *kind == byItem ? next() : std::uint8_t(0);
        const std::optional<std::uint8_t> level = next();
        const std::optional<std::uint8_t> into = next();
        // One bad entry discards the entries already found as well.
        if (!item || !level || !into || !hasSpeciesEntry(*into))
            return std::nullopt;
        found.push_back({EvolutionKind(*kind), *level, *item, *into});
    }
}

std::uint8_t evolved(ByteView rom, const GameTables &tables, std::uint8_t species, int times)
{
    // A species that no longer evolves stays the same for the remaining rounds, and times of 0 or
    // less returns it unchanged.
    for (int i = 0; i < times; ++i)
        species = evolvedOnce(rom, tables, species);
    return species;
}
