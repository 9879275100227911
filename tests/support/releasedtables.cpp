#include "releasedtables.h"

#include "game/gametables.h"

const GameTables &releasedGameTables()
{
    using Test = PictureBankRule::Test;
    static const GameTables tables{
        speciesNamesOffset,
        pokedexNumbersOffset,
        BaseDataTables{baseDataOffset, mewBaseDataOffset},
        PointerTable{evolutionPointersOffset, evolutionBank},
        // Mew's picture in bank 01 and the fossil Kabutops' in 0B; below
        // 0x1F bank 09, below 0x4A 0A, below 0x74 0B, below 0x99 0C, then 0D.
        PictureBanks{{{Test::Equal, 0x15, 0x01},
                      {Test::Equal, 0xB6, 0x0B},
                      {Test::Below, 0x1F, 0x09},
                      {Test::Below, 0x4A, 0x0A},
                      {Test::Below, 0x74, 0x0B},
                      {Test::Below, 0x99, 0x0C}},
                     0x0D},
        PointerTable{typeNamePointersOffset, typeNamesBank},
        PaletteTables{pokemonPaletteNumbersOffset, sgbPalettesOffset},
        movesOffset,
        moveNamesOffset,
        itemNamesOffset,
    };
    return tables;
}
