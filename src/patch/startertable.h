#ifndef QUENVALE_PATCH_STARTERTABLE_H
#define QUENVALE_PATCH_STARTERTABLE_H

#include <QtGlobal>

#include <array>

// The three value fields of the main window, left to right.
enum class ValueField { First, Second, Third };

// What the game does with a byte that names a starter.
enum class StarterUse {
    Given, // a Poké Ball in Oak's lab gives this species
    Party, // a species in one of the rival's first three parties
};

// One byte of the ROM that takes the byte of a value field.
struct PatchEntry
{
    int stage;          // 1 to 5, the order in which the groups are performed
    qint64 offset;      // from the start of the ROM file
    ValueField field;
    StarterUse use;
};

inline constexpr int stageCount = 5;

// The places of each starter's species number in the English Red and Blue
// ROMs, in five stages. Entries of a stage are performed in the order listed.
// Stages 2 and 3 write nothing: the bytes once listed there lie inside the
// compressed front pictures of Nidoking (0x24BA3, 0x24BA5, 0x24BA8) and
// Gastly (0x26F87, 0x26FBC, 0x26FF6), and only happen to read B0, B1 or 99.
inline constexpr std::array<PatchEntry, 15> starterPatchTable{{
    {1, 0x1D104, ValueField::Second, StarterUse::Given},
    {1, 0x1D10E, ValueField::First, StarterUse::Given},
    {1, 0x1D115, ValueField::Third, StarterUse::Given},
    {1, 0x1D11F, ValueField::Second, StarterUse::Given},
    {1, 0x1D126, ValueField::First, StarterUse::Given},
    {1, 0x1D130, ValueField::Third, StarterUse::Given},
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

#endif
