#!/usr/bin/env bash
# Builds English Red and Blue from the game's disassembly with their code,
# data or RAM moved, as others' builds of the same source move them, for
# playing a change: everything Quenvale reads and writes must rest on what
# the ROM it changes holds. Each variant moves one thing:
#   home      five bytes of padding in the home bank before Random, so that
#             Random, the predef dispatcher and every home routine after
#             them sit five bytes later (the released games' dispatcher
#             address then falls inside Random), and four bytes of WRAM
#             before the main data, so that the Pokédex's owned flags sit at
#             D2FB instead of D2F7
#   lab       Oak's lab's scripts and texts 0x31 bytes later in their bank,
#             and Oak's questions 0x11 bytes later in theirs
#   parties   the routine that reads the trainers' parties, with the parties
#             and the trainers' special moves, in bank 0x2D
#   route22   Route 22's header, objects, blocks and scripts in bank 0x2E
#   title     the title screen's scrolling and ball code in bank 0x2F, and
#             its code in bank 1, with the list of its Pokémon, 5 bytes
#             later
#   champion  without the code that gives the Champion's starter a move of
#             its own
#   all       all of these at once
# With three species constants of the disassembly it also gives the
# starters as a rebuild of the source with them would: the balls, the
# rival's first parties and every check of the game. Nothing of this goes
# into the project: the ROMs stay outside every repository.
#
# usage: build-variant-roms.sh GAME OUT VARIANT [STARTER1 STARTER2 STARTER3]
#   GAME: the folder that ../shared/game/build-roms.sh built (with pokered/
#   and rgbds/ in it). OUT: where the ROMs go, outside any repository:
#   OUT/pokered.gbc, OUT/pokeblue.gbc and their .sym files (for gbplay --sym).
#   STARTERn: e.g. PIKACHU RATTATA MEW.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 6 ] || { sed -n 2,32p "$0"; exit 2; }
game=$(realpath "$1") out=$(realpath -m "$2") variant=$3
case "$variant" in
    home | lab | parties | route22 | title | champion | all) ;;
    *) sed -n 2,32p "$0"; exit 2 ;;
esac
src=$out/pokered
rm -rf "$src"
mkdir -p "$out"
cp -r "$game/pokered" "$src"
make -C "$src" clean >/dev/null

moves() { [ "$variant" = "$1" ] || [ "$variant" = all ]; }

# A section of its own at the end of a source file, in a bank of its own
# past the game's last.
new_section() { # FILE NAME BANK INCLUDE...
    local file=$1 name=$2 bank=$3
    shift 3
    printf '\n\nSECTION "%s", ROMX\n\n' "$name" >> "$src/$file"
    printf 'INCLUDE "%s"\n' "$@" >> "$src/$file"
    printf 'ROMX $%s\n\t"%s"\n' "$bank" "$name" >> "$src/layout.link"
}

if moves home; then
    sed -i 's|^INCLUDE "home/random.asm"|\tds 5\nINCLUDE "home/random.asm"|' "$src/home.asm"
    sed -i 's|^wPartyDataEnd::|wPartyDataEnd::\n\tds 4|' "$src/ram/wram.asm"
fi
if moves lab; then
    sed -i '0,/^OaksLab_Script:/s|^OaksLab_Script:|\tds $31\nOaksLab_Script:|' "$src/scripts/OaksLab.asm"
    sed -i 's|^_OaksLabYouWantCharmanderText::|\tds $11\n_OaksLabYouWantCharmanderText::|' "$src/text/OaksLab.asm"
fi
if moves parties; then
    sed -i '/^INCLUDE "engine\/battle\/read_trainer_party.asm"/d; /^INCLUDE "data\/trainers\/special_moves.asm"/d;
            /^INCLUDE "data\/trainers\/parties.asm"/d' "$src/engine/battle/trainer_ai.asm"
    new_section main.asm "Trainer Parties" 2D engine/battle/read_trainer_party.asm data/trainers/special_moves.asm \
        data/trainers/parties.asm
fi
if moves route22; then
    sed -i '/^INCLUDE "data\/maps\/headers\/Route22.asm"/d; /^INCLUDE "data\/maps\/objects\/Route22.asm"/d;
            /^Route22_Blocks:/d; /^INCLUDE "scripts\/Route22.asm"/d' "$src/maps.asm"
    new_section maps.asm "Route 22" 2E data/maps/headers/Route22.asm data/maps/objects/Route22.asm scripts/Route22.asm
    printf 'Route22_Blocks: INCBIN "maps/Route22.blk"\n' >> "$src/maps.asm"
fi
if moves title; then
    sed -i '/^INCLUDE "engine\/movie\/title2.asm"/d' "$src/main.asm"
    new_section main.asm "Title Screen Scroll" 2F engine/movie/title2.asm
    sed -i '0,/^PrepareTitleScreen::/s|^PrepareTitleScreen::|\tds 5\nPrepareTitleScreen::|' "$src/engine/movie/title.asm"
fi
if moves champion; then
    # From "; starter" up to .FinishUp: Pidgeot's move stays.
    sed -i '/^; starter$/,/^\.FinishUp$/{/^\.FinishUp$/!d}' "$src/engine/battle/read_trainer_party.asm"
fi

if [ $# -eq 6 ]; then
    sed -i "s/^DEF STARTER1 EQU .*/DEF STARTER1 EQU $4/; s/^DEF STARTER2 EQU .*/DEF STARTER2 EQU $5/;
            s/^DEF STARTER3 EQU .*/DEF STARTER3 EQU $6/" "$src/constants/pokemon_constants.asm"
    # The rival's first parties name the species themselves.
    sed -i '/^Rival1Data:/,/^$/{s/SQUIRTLE/STARTER2/; s/BULBASAUR/STARTER3/; s/CHARMANDER/STARTER1/}' \
        "$src/data/trainers/parties.asm"
fi

PATH="$game/rgbds/bin:$PATH" make -C "$src" -j2 red blue >/dev/null
cp "$src/pokered.gbc" "$src/pokeblue.gbc" "$src/pokered.sym" "$src/pokeblue.sym" "$out/"
grep -i -E ' (OaksLab_Script|ReadTrainer|Route22_h|TitleMons|TitleScreenAnimateBallIfStarterOut|Predef|wPokedexOwned)$' \
    "$out/pokered.sym"
