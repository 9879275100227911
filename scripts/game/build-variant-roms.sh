#!/usr/bin/env bash
# Builds English Red and Blue from the game's disassembly with its code and
# RAM moved where the change reads them but never writes: five bytes of
# padding in the home bank before Random, so that Random, the predef
# dispatcher and every home routine after them sit five bytes later (the
# released games' dispatcher address then falls inside Random), and four
# bytes of WRAM before the main data, so that the Pokédex's owned flags sit
# at D2FB instead of D2F7. The 44 starter places, Oak's questions and the
# rival's parties stay where the released games have them. With three
# species constants of the disassembly it also gives the starters as a
# rebuild of the source with them would. A ROM that Quenvale changes must
# play like the released games changed: everything it writes must rest on
# what this ROM holds.
#
# usage: build-variant-roms.sh GAME OUT [STARTER1 STARTER2 STARTER3]
#   GAME: the folder that ../shared/game/build-roms.sh built (with pokered/
#   and rgbds/ in it). OUT: where the ROMs go, outside any repository:
#   OUT/pokered.gbc, OUT/pokeblue.gbc and their .sym files (for gbplay --sym).
#   STARTERn: e.g. PIKACHU RATTATA MEW.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 5 ] || { sed -n 2,19p "$0"; exit 2; }
game=$(realpath "$1") out=$(realpath -m "$2")
src=$out/pokered
rm -rf "$src"
mkdir -p "$out"
cp -r "$game/pokered" "$src"
make -C "$src" clean >/dev/null

sed -i 's|^INCLUDE "home/random.asm"|\tds 5\nINCLUDE "home/random.asm"|' "$src/home.asm"
sed -i 's|^wPartyDataEnd::|wPartyDataEnd::\n\tds 4|' "$src/ram/wram.asm"
if [ $# -eq 5 ]; then
    sed -i "s/^DEF STARTER1 EQU .*/DEF STARTER1 EQU $3/; s/^DEF STARTER2 EQU .*/DEF STARTER2 EQU $4/;
            s/^DEF STARTER3 EQU .*/DEF STARTER3 EQU $5/" "$src/constants/pokemon_constants.asm"
fi

PATH="$game/rgbds/bin:$PATH" make -C "$src" -j2 red blue >/dev/null
cp "$src/pokered.gbc" "$src/pokeblue.gbc" "$src/pokered.sym" "$src/pokeblue.sym" "$out/"
grep -i -E ' (Predef|wPokedexOwned)$' "$out/pokered.sym"
