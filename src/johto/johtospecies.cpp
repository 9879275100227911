/*
 * Reads one species' facts out of the ROM's tables, at places the caller passes in JohtoTables;
 * nothing is kept between calls. Names and base data are fixed-size entries indexed by species
 * less one, with baseDataByte behind stats, types and picture size. Evolutions and level-up moves
 * share one variable-length list per species, reached through evolutionsOf and walked within the
 * bank it starts in. johtoLine and johtoFillMoves build on readEvolutions, while johtoEvolutions
 * walks the same bytes itself with a stricter check of the kind.
 */
#include "johto/johtospecies.h"

#include "game/rombyte.h"
#include "johto/johtotables.h"

using namespace johto;

namespace {

// The offset of a species' evolutions and moves, through its table.
std::optional<std::int64_t> evolutionsOf(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    // The table holds one word a species from species 1, so species 4 is read 6 bytes in. Callers
    // must rule out species 0 first, which would read the two bytes before the table.
    const std::optional<std::uint16_t> address = wordAt(rom, tables.evolutions + 2 * (species - 1));
    if (!address)
        return std::nullopt;
    return offsetSeenFrom(rom, tables.evolutionsBank, *address);
}

// The offset of a species' level-up moves, past its evolutions, and its
// first evolution when it has one; nothing for a list that does not end
// within its bank.
struct Evolutions
{
    std::optional<std::uint8_t> first;
    std::int64_t moves;
};
// Walks the evolutions mainly to get past them: 01 10 05 00 01 0A gives first 05 and moves 4 bytes
// after the start. An unknown method is taken as a three-byte entry here, where johtoEvolutions
// gives up.
std::optional<Evolutions> readEvolutions(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    if (!isJohtoSpecies(species))
        return std::nullopt;
    const std::optional<std::int64_t> start = evolutionsOf(rom, tables, species);
    if (!start)
        return std::nullopt;
    const int bank = bankOf(*start);
    Evolutions evolutions{std::nullopt, *start};
    for (std::int64_t at = *start;;) {
        const std::optional<std::uint8_t> method = byteInBank(rom, bank, at);
        if (!method)
            return std::nullopt;
        if (*method == 0) {
            evolutions.moves = at + 1;
            return evolutions;
        }
        const std::int64_t speciesAt = at + (*method == evolveByStat ? 3 : 2);
        const std::optional<std::uint8_t> into = byteInBank(rom, bank, speciesAt);
        if (!into)
            return std::nullopt;
        if (!evolutions.first)
            evolutions.first = *into;
        at = speciesAt + 1;
    }
}

std::optional<std::uint8_t> baseDataByte(ByteView rom, const JohtoTables &tables, std::uint8_t species, int field)
{
    if (!isJohtoSpecies(species))
        return std::nullopt;
    // Species 4's first type, for example, lies 3 * 32 + 7 = 103 bytes into the table. The field
    // is not checked, so callers must keep it below baseDataSize.
    return byteAt(rom, tables.baseData + std::int64_t(species - 1) * baseDataSize + field);
}

// The name of a type by its number, as the ROM has it.
std::optional<Bytes> typeName(ByteView rom, const JohtoTables &tables, std::uint8_t type)
{
    const std::optional<std::uint16_t> address = wordAt(rom, tables.typeNames + 2 * type);
    if (!address)
        return std::nullopt;
    const std::optional<std::int64_t> start = offsetSeenFrom(rom, tables.typeNamesBank, *address);
    std::optional<Bytes> word = start ? nameAt(rom, *start, johto::speciesNameLength + 1) : std::nullopt;
    if (!word || word->empty())
        return std::nullopt;
    return word;
}

} // namespace

bool isJohtoSpecies(std::uint8_t species)
{
    return species >= 1 && species <= lastSpecies;
}

std::optional<Bytes> johtoSpeciesName(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    if (!isJohtoSpecies(species))
        return std::nullopt;
    Bytes name;
    // A name of the full ten bytes has no end byte; the bound then ends it before the next
    // species' name.
    for (int i = 0; i < johto::speciesNameLength; ++i) {
        const std::optional<std::uint8_t> byte
            = byteAt(rom, tables.names + std::int64_t(species - 1) * johto::speciesNameLength + i);
        if (!byte)
            return std::nullopt;
        if (*byte == textEnd)
            break;
        name.push_back(*byte);
    }
    if (name.empty())
        return std::nullopt;
    return name;
}

std::optional<Bytes> johtoTypeWord(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    const std::optional<std::uint8_t> type = baseDataByte(rom, tables, species, baseDataFirstType);
    if (!type)
        return std::nullopt;
    std::optional<Bytes> word = typeName(rom, tables, *type);
    if (word) {
        for (std::uint8_t &byte : *word) {
            // Only 80 to 99 move up by 20 hex, so 85 becomes A5; other characters stay as they
            // are.
            if (byte >= capitalA && byte <= capitalZ)
                byte = std::uint8_t(byte - capitalA + smallA);
        }
    }
    return word;
}

std::vector<Bytes> johtoTypeNames(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    const std::optional<std::uint8_t> first = baseDataByte(rom, tables, species, baseDataFirstType);
    const std::optional<std::uint8_t> second = baseDataByte(rom, tables, species, baseDataFirstType + 1);
    std::vector<Bytes> names;
    if (!first || !second)
        return names;
    for (const std::uint8_t type : {*first, *second}) {
        std::optional<Bytes> name = typeName(rom, tables, type);
        // A repeated type number is dropped once the first gave a name. A name that can't be read
        // is left out without failing the whole list.
        if (name && (names.empty() || type != *first))
            names.push_back(std::move(*name));
    }
    return names;
}

std::optional<std::array<std::uint8_t, 6>> johtoBaseStats(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    std::array<std::uint8_t, 6> stats{};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        const std::optional<std::uint8_t> stat = baseDataByte(rom, tables, species, baseDataStats + int(i));
        if (!stat)
            return std::nullopt;
        stats[i] = *stat;
    }
    return stats;
}

std::optional<std::uint8_t> johtoPictureSize(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    return baseDataByte(rom, tables, species, baseDataPictureSize);
}

std::vector<std::uint8_t> johtoLine(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    std::vector<std::uint8_t> line{species};
    // The bound of three, the species itself included, also ends the loop if a ROM's evolutions
    // form a circle.
    while (line.size() < 3) {
        const std::optional<Evolutions> evolutions = readEvolutions(rom, tables, line.back());
        if (!evolutions || !evolutions->first || !isJohtoSpecies(*evolutions->first))
            break;
        line.push_back(*evolutions->first);
    }
    return line;
}

std::optional<std::vector<JohtoEvolution>> johtoEvolutions(ByteView rom, const JohtoTables &tables, std::uint8_t species)
{
    if (!isJohtoSpecies(species))
        return std::nullopt;
    const std::optional<std::int64_t> start = evolutionsOf(rom, tables, species);
    if (!start)
        return std::nullopt;
    const int bank = bankOf(*start);
    std::vector<JohtoEvolution> evolutions;
    for (std::int64_t at = *start;;) {
        const std::optional<std::uint8_t> kind = byteInBank(rom, bank, at);
        // An unknown kind has no known length, so reading past it could misplace the entries after
        // it.
        if (!kind || *kind > evolveByStat)
            return std::nullopt;
        if (*kind == 0)
            return evolutions;
        const bool byStat = *kind == evolveByStat;
        const std::optional<std::uint8_t> parameter = byteInBank(rom, bank, at + 1);
        // The other kinds have no comparison byte and get 0, so the check below fails just for a
        // byte that can't be read.
        const std::optional<std::uint8_t> comparison = byStat ? byteInBank(rom, bank, at + 2) : std::optional<std::uint8_t>(0);
        const std::optional<std::uint8_t> into = byteInBank(rom, bank, at + (byStat ? 3 : 2));
        if (!parameter || !comparison || !into)
            return std::nullopt;
        evolutions.push_back({*kind, *parameter, *comparison, *into});
        at += byStat ? 4 : 3;
    }
}

std::optional<std::array<std::uint8_t, 4>> johtoFillMoves(ByteView rom, const JohtoTables &tables,
                                                          std::uint8_t species, std::uint8_t level)
{
    const std::optional<Evolutions> evolutions = readEvolutions(rom, tables, species);
    if (!evolutions)
        return std::nullopt;
    const int bank = bankOf(evolutions->moves);
    std::array<std::uint8_t, 4> moves{};
    std::size_t known = 0;
    for (std::int64_t at = evolutions->moves;; at += 2) {
        const std::optional<std::uint8_t> moveLevel = byteInBank(rom, bank, at);
        const std::optional<std::uint8_t> move = byteInBank(rom, bank, at + 1);
        if (!moveLevel)
            return std::nullopt;
        // Tested before the move byte, because the closing 00 may be the last byte of the bank.
        // The first level above the one asked for also ends the reading, which relies on the list
        // being sorted by level.
        if (*moveLevel == 0 || *moveLevel > level)
            return moves;
        if (!move)
            return std::nullopt;
        // Only the known slots are searched. A repeated move keeps its old place, so meeting it
        // again doesn't save it from being dropped as the oldest.
        if (std::find(moves.begin(), moves.begin() + std::ptrdiff_t(known), *move) != moves.begin() + std::ptrdiff_t(known))
            continue;
        // With 01 02 03 04 known, move 05 leaves 02 03 04 05.
        if (known == moves.size()) {
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            moves.back() = *move;
        } else {
            moves[known++] = *move;
        }
    }
}
