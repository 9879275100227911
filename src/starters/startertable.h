#ifndef QUENVALE_STARTERS_STARTERTABLE_H
#define QUENVALE_STARTERS_STARTERTABLE_H

#include <array>
#include <cstdint>

// The three value fields of the main window, left to right.
enum class ValueField { First, Second, Third };
inline constexpr std::array<ValueField, 3> valueFields{ValueField::First, ValueField::Second, ValueField::Third};

// What the game does with a byte that names a starter.
enum class StarterUse {
    Given, // a Poké Ball in Oak's lab gives this species
    Party, // a species in one of the rival's first three parties
    Check, // the game compares the player's or the rival's starter with it
    Title, // the title screen shows it
};

// The games whose ROM holds an entry's byte at its offset.
enum class Games { RedAndBlue, RedOnly, BlueOnly };

// One byte of the ROM that takes the byte of a value field.
struct PatchEntry
{
    int stage;          // 1 to 5, the order in which the groups are performed
    std::int64_t offset;      // from the start of the ROM file
    ValueField field;
    StarterUse use;
    Games games = Games::RedAndBlue;
};

inline constexpr int stageCount = 5;

// Every place where the English Red and Blue ROMs name one of the three
// starters, in five stages; entries of a stage are performed in the order
// listed. The Given and Party entries hold the starters themselves; the
// others are the game's checks of which one the rival took, and the title
// screen. The rival's later parties, which hold his starter's evolved forms,
// and Oak's questions, which name the starters, follow below.
inline constexpr std::array<PatchEntry, 49> starterPatchTable{{
    // Oak's lab: the Poké Balls, the rival's then the player's.
    {1, 0x1D104, ValueField::Second, StarterUse::Given},
    {1, 0x1D10E, ValueField::First, StarterUse::Given},
    {1, 0x1D115, ValueField::Third, StarterUse::Given},
    {1, 0x1D11F, ValueField::Second, StarterUse::Given},
    {1, 0x1D126, ValueField::First, StarterUse::Given},
    {1, 0x1D130, ValueField::Third, StarterUse::Given},
    // Oak's lab: which ball the player took, and the rival's first team.
    {1, 0x1CC84, ValueField::First, StarterUse::Check},
    {1, 0x1CC88, ValueField::Second, StarterUse::Check},
    {1, 0x1CDC8, ValueField::Second, StarterUse::Check},
    {1, 0x1CDD0, ValueField::Third, StarterUse::Check},

    // The rival's team everywhere else: Cerulean City, Route 22 (two
    // starter-to-team tables), the S.S. Anne, Pokémon Tower, Silph Co., and
    // the Champion, whose bank sits one byte later in Blue, with the move his
    // starter gets.
    {2, 0x19591, ValueField::Second, StarterUse::Check},
    {2, 0x19599, ValueField::Third, StarterUse::Check},
    {2, 0x50FAF, ValueField::Second, StarterUse::Check},
    {2, 0x50FB1, ValueField::Third, StarterUse::Check},
    {2, 0x50FB3, ValueField::First, StarterUse::Check},
    {2, 0x510D9, ValueField::Second, StarterUse::Check},
    {2, 0x510DB, ValueField::Third, StarterUse::Check},
    {2, 0x510DD, ValueField::First, StarterUse::Check},
    {2, 0x61450, ValueField::Second, StarterUse::Check},
    {2, 0x61458, ValueField::Third, StarterUse::Check},
    {2, 0x6060E, ValueField::Second, StarterUse::Check},
    {2, 0x60616, ValueField::Third, StarterUse::Check},
    {2, 0x51CAF, ValueField::Second, StarterUse::Check},
    {2, 0x51CB7, ValueField::Third, StarterUse::Check},
    {2, 0x75F9E, ValueField::Second, StarterUse::Check, Games::RedOnly},
    {2, 0x75FA6, ValueField::Third, StarterUse::Check, Games::RedOnly},
    {2, 0x75F9F, ValueField::Second, StarterUse::Check, Games::BlueOnly},
    {2, 0x75FA7, ValueField::Third, StarterUse::Check, Games::BlueOnly},
    {2, 0x39CF2, ValueField::Third, StarterUse::Check},
    {2, 0x39CF8, ValueField::First, StarterUse::Check},

    // The title screen: the starters' animation, the first Pokémon shown and
    // the ones it cycles through.
    {3, 0x372B0, ValueField::First, StarterUse::Title},
    {3, 0x372B4, ValueField::Second, StarterUse::Title},
    {3, 0x372B8, ValueField::Third, StarterUse::Title},
    {3, 0x04399, ValueField::First, StarterUse::Title, Games::RedOnly},
    {3, 0x04399, ValueField::Second, StarterUse::Title, Games::BlueOnly},
    {3, 0x04588, ValueField::First, StarterUse::Title, Games::RedOnly},
    {3, 0x04588, ValueField::Second, StarterUse::Title, Games::BlueOnly},
    {3, 0x04589, ValueField::Second, StarterUse::Title, Games::RedOnly},
    {3, 0x04589, ValueField::First, StarterUse::Title, Games::BlueOnly},
    {3, 0x0458A, ValueField::Third, StarterUse::Title},

    // The rival's first three parties.
    {4, 0x3A1E5, ValueField::Second, StarterUse::Party},
    {4, 0x3A1E8, ValueField::Third, StarterUse::Party},
    {4, 0x3A1EB, ValueField::First, StarterUse::Party},
    {4, 0x3A1F1, ValueField::Second, StarterUse::Party},
    {4, 0x3A1F7, ValueField::Third, StarterUse::Party},
    {4, 0x3A1FD, ValueField::First, StarterUse::Party},
    {5, 0x3A207, ValueField::Second, StarterUse::Party},
    {5, 0x3A211, ValueField::Third, StarterUse::Party},
    {5, 0x3A21B, ValueField::First, StarterUse::Party},
}};

// A byte of the compressed front pictures of Nidoking (0x24BAx) and Gastly
// (0x26Fxx) that tools with an older table of starter places overwrote with
// a starter: that table wrote the field's species number here.
struct PictureByte
{
    std::int64_t offset;
    ValueField field;
    std::uint8_t retail;  // the byte the picture needs
    std::uint8_t picture; // the species whose front picture holds it
};

// Repaired in this stage, after the title screen.
inline constexpr int pictureRepairStage = 3;

inline constexpr std::uint8_t nidokingSpecies = 0x07;
inline constexpr std::uint8_t gastlySpecies = 0x19;
inline constexpr std::array<PictureByte, 6> overwrittenPictureBytes{{
    {0x24BA3, ValueField::First, 0xB0, nidokingSpecies},
    {0x24BA5, ValueField::Second, 0xB1, nidokingSpecies},
    {0x24BA8, ValueField::Third, 0x99, nidokingSpecies},
    {0x26F87, ValueField::Second, 0x99, gastlySpecies},
    {0x26FBC, ValueField::Third, 0xB1, gastlySpecies},
    {0x26FF6, ValueField::First, 0xB0, gastlySpecies},
}};

// Oak's three questions in the lab, one for each Poké Ball ("So! You want
// the fire POKéMON, CHARMANDER?"), lie one after another in this block of
// bank 0x25. On a Red or Blue ROM this stage rewrites them, after its checks,
// to name the species each ball now gives.
inline constexpr int oakQuestionsStage = 1;
inline constexpr std::int64_t oakQuestionsOffset = 0x94E06;
inline constexpr std::int64_t oakQuestionsEnd = 0x94E80; // where the next text starts
inline constexpr int oakQuestionsBank = 0x25;

// The script of Oak's lab reaches each question through a far-text command:
// farTextCommand, the address low and high, the bank. The first, second and
// third field's.
inline constexpr std::uint8_t farTextCommand = 0x17;
inline constexpr std::array<std::int64_t, 3> oakQuestionPointers{0x1D19A, 0x1D1A4, 0x1D1AE};

// At each Poké Ball of Oak's lab the game shows the Pokédex page of the
// Pokémon inside. A page is whole (height, weight, description) only for a
// Pokémon the player owns, and there the player owns none: so the game calls,
// through its predef table, a routine at starterDexRoutineOffset that marks
// the released starters as owned, shows the page and clears the marks. For
// other starters this stage, after the questions, writes a routine of ours
// that marks them instead into starterDexSpace, the last bytes of the same
// bank, which both games leave zero, and points the predef entry at it; for
// the released three it points the entry back and zeroes the space again.
// The game's own routine is never changed.
inline constexpr int starterDexStage = 1;
inline constexpr std::int64_t starterDexPredefEntry = 0x4FF4B; // the bank, then the address low and high
inline constexpr std::int64_t starterDexRoutineOffset = 0x5C0DC;
inline constexpr std::int64_t starterDexSpaceOffset = 0x5FFC0;
inline constexpr std::int64_t starterDexSpaceSize = 64;

// The species of the first, second and third ball as the games ship them:
// Charmander, Squirtle and Bulbasaur.
inline constexpr std::array<std::uint8_t, 3> releasedStarters{0xB0, 0xB1, 0x99};

// A species of one of the rival's later parties that stands for his starter,
// evolved the given number of times. Each is the last Pokémon of its party,
// so the byte after it ends the party.
struct EvolvedStarterEntry
{
    std::int64_t offset;
    ValueField field;
    int evolutions;

    bool operator==(const EvolvedStarterEntry &) const = default;
};

// Written in this stage, after its own places and before the checksum.
inline constexpr int evolvedStartersStage = 5;
inline constexpr std::uint8_t partyEnd = 0x00;

inline constexpr std::array<EvolvedStarterEntry, 15> evolvedStarterTable{{
    // The second battle on Route 22: evolved twice.
    {0x3A473, ValueField::Second, 2},
    {0x3A481, ValueField::Third, 2},
    {0x3A48F, ValueField::First, 2},
    // The S.S. Anne and Pokémon Tower: once.
    {0x3A409, ValueField::Second, 1},
    {0x3A413, ValueField::Third, 1},
    {0x3A41D, ValueField::First, 1},
    {0x3A429, ValueField::Second, 1},
    {0x3A435, ValueField::Third, 1},
    {0x3A441, ValueField::First, 1},
    // Silph Co. and the Champion: twice.
    {0x3A44D, ValueField::Second, 2},
    {0x3A459, ValueField::Third, 2},
    {0x3A465, ValueField::First, 2},
    {0x3A49D, ValueField::Second, 2},
    {0x3A4AB, ValueField::Third, 2},
    {0x3A4B9, ValueField::First, 2},
}};

#endif
