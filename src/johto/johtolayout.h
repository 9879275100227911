#ifndef QUENVALE_JOHTO_JOHTOLAYOUT_H
#define QUENVALE_JOHTO_JOHTOLAYOUT_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The two families of the Johto games: their scripts are numbered apart.
enum class JohtoFamily { GoldSilver, Crystal };

// The species of the first, second and third ball.
using JohtoStarters = std::array<std::uint8_t, 3>;

// Where the game keeps the tables that say what a species is: the names,
// the base data, the type names (the table of their addresses, in its bank)
// and the evolutions with the level-up moves (the table of their addresses,
// in its bank).
struct JohtoTables
{
    std::int64_t names;
    std::int64_t baseData;
    int typeNamesBank;
    std::int64_t typeNames;
    int evolutionsBank;
    std::int64_t evolutions;

    bool operator==(const JohtoTables &) const = default;
};

// A Poké Ball of Elm's lab, the left one first: the four bytes of its
// script that name its species (pokepic, cry, getmonname, givepoke).
struct JohtoBall
{
    std::array<std::int64_t, 4> species;

    bool operator==(const JohtoBall &) const = default;
};

// Where Elm's three questions lie: the block from the first one to the
// next text, in its bank, and the address of each ball's writetext (low
// byte, then high), the first, second and third ball's.
struct ElmQuestionsPlace
{
    std::int64_t block;
    std::int64_t blockEnd;
    int bank;
    std::array<std::int64_t, 3> pointers;

    bool operator==(const ElmQuestionsPlace &) const = default;
};

// A Pokémon of the rival's parties of a starter's line: where its species
// and its four moves lie (no moves when the party lists none), its level,
// the species it is now, the ball whose line it is (0 to 2) and its stage
// in that line (0 for the starter itself).
struct RivalMember
{
    std::int64_t species;
    std::optional<std::int64_t> moves;
    std::uint8_t level;
    std::uint8_t now;
    int ball;
    int stage;

    bool operator==(const RivalMember &) const = default;
};

// A byte of Gold and Silver's opening that names the starter of a ball.
struct OpeningPlace
{
    std::int64_t offset;
    int ball;

    bool operator==(const OpeningPlace &) const = default;
};

// Where the game keeps the pictures of the species and their colours: the
// table of front and back pictures and that of Unown's forms (offsets in the
// ROM; the code reads them at one address in two banks), how FixPicBank
// makes a bank of an entry's bank byte (a table of banks from the byte
// firstBankByte on, or a table of pairs, the byte and its bank, ended by FF)
// and the table of palettes.
struct JohtoPictureTables
{
    std::int64_t pictures;
    std::int64_t unownPictures;
    bool banksByIndex;
    std::uint8_t firstBankByte;
    std::int64_t banks;
    std::int64_t palettes;

    bool operator==(const JohtoPictureTables &) const = default;
};

// Where the game keeps the words and numbers of a species' moves and
// evolutions: the lists of the moves' names and of the items' names, and
// the table of the moves.
struct JohtoWordTables
{
    std::int64_t moveNames;
    std::int64_t itemNames;
    std::int64_t moves;

    bool operator==(const JohtoWordTables &) const = default;
};

// Everything the change writes in a Gold, Silver or Crystal ROM, found
// through its own tables and code.
struct JohtoLayout
{
    JohtoFamily family;
    // The game, as johtoGameText() names it.
    std::string game;
    JohtoStarters starters;
    JohtoTables tables;
    std::array<JohtoBall, 3> balls;
    std::optional<ElmQuestionsPlace> questions;
    std::vector<RivalMember> rival;
    std::vector<OpeningPlace> opening;
    bool stadium = false;
    // What the ROM does not hold as the change expects it, left as it is.
    std::vector<std::string> leftOut;
    // What the cards show besides the names and base data, when found.
    std::optional<JohtoPictureTables> pictures;
    std::optional<JohtoWordTables> words;

    bool operator==(const JohtoLayout &) const = default;
};

#endif
