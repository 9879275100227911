#ifndef QUENVALE_PATCH_STARTERTABLE_H
#define QUENVALE_PATCH_STARTERTABLE_H

#include <QtGlobal>

#include <array>

// The three value fields of the main window, left to right.
enum class ValueField { First, Second, Third };

// One byte of the ROM that takes the byte of a value field.
struct PatchEntry
{
    int stage;          // 1 to 5, the order in which the groups are performed
    qint64 offset;      // from the start of the ROM file
    ValueField field;
};

inline constexpr int stageCount = 5;

// The seven places of each starter's species number in the English Red and
// Blue ROMs, in five stages. Entries of a stage are performed in the order
// listed.
inline constexpr std::array<PatchEntry, 21> starterPatchTable{{
    {1, 0x1D104, ValueField::Second},
    {1, 0x1D10E, ValueField::First},
    {1, 0x1D115, ValueField::Third},
    {1, 0x1D11F, ValueField::Second},
    {1, 0x1D126, ValueField::First},
    {1, 0x1D130, ValueField::Third},
    {2, 0x24BA3, ValueField::First},
    {2, 0x24BA5, ValueField::Second},
    {2, 0x24BA8, ValueField::Third},
    {3, 0x26F87, ValueField::Second},
    {3, 0x26FBC, ValueField::Third},
    {3, 0x26FF6, ValueField::First},
    {4, 0x3A1E5, ValueField::Second},
    {4, 0x3A1E8, ValueField::Third},
    {4, 0x3A1EB, ValueField::First},
    {4, 0x3A1F1, ValueField::Second},
    {4, 0x3A1F7, ValueField::Third},
    {4, 0x3A1FD, ValueField::First},
    {5, 0x3A207, ValueField::Second},
    {5, 0x3A211, ValueField::Third},
    {5, 0x3A21B, ValueField::First},
}};

#endif
