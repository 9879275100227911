#!/usr/bin/env bash
# Builds the Red and Blue ROMs of a game others built from the disassembly
# of Red and Blue (pret/pokered or a hack of it: dannye/pokered-gbc,
# jojobear13/shinpokered, kryzeth/pokered-gen-II,
# dreams897/pokered-GBC-Kanto-Enhanced, Omnija/pokered-gbc), twice, for
# trying a change on games that are not the released ones:
#   published  the source as it is
#   rebuilt    the same source with its three starter constants set to
#              three other species, and the rival's first parties (the
#              first rival class's: his lab battle, Route 22 and Cerulean
#              City) naming the constants instead of the species, as the
#              released games' own rebuild with other starters would give
#              them: what a change of the published ROM's starters must
#              equal
# The rgbds it needs is the one the source names (its README, INSTALL.md,
# workflow or rgbdscheck.asm); build that tag of gbdev/rgbds first. The
# source's files its git repository lacks the objects of (large pictures
# and documents some mirrors leave out) and any randomizer folder of it
# are never checked out. Nothing of this goes into the project: the ROMs
# stay outside every repository.
#
# usage: build-hack-roms.sh SOURCE_GIT RGBDS OUT [STARTER1 STARTER2 STARTER3]
#   SOURCE_GIT: a git repository (a clone or a bare mirror) of the source,
#   built at its HEAD. RGBDS: the folder rgbds was installed into (with
#   bin/rgbasm in it). OUT: where everything goes, outside any repository:
#   OUT/published/ and OUT/rebuilt/ get pokered.gbc and pokeblue.gbc with
#   their .sym files (for gbplay --sym), OUT/src-published/ and
#   OUT/src-rebuilt/ the sources they were built from. STARTERn: the
#   disassembly's species constants, PIKACHU RATTATA MEW unless given.
set -euo pipefail
[ $# -eq 3 ] || [ $# -eq 6 ] || { sed -n 2,30p "$0"; exit 2; }
source_git=$1 rgbds=$(realpath "$2") out=$(realpath -m "$3")
starters=(PIKACHU RATTATA MEW)
[ $# -eq 3 ] || starters=("$4" "$5" "$6")
[ -x "$rgbds/bin/rgbasm" ] || { echo "no $rgbds/bin/rgbasm" >&2; exit 2; }
# The ROMs are the game's: never inside a repository's work tree.
existing=$out
while [ ! -d "$existing" ]; do existing=$(dirname "$existing"); done
if git -C "$existing" rev-parse --show-toplevel >/dev/null 2>&1; then
    echo "$out is inside the git work tree $(git -C "$existing" rev-parse --show-toplevel): give a folder outside any repository" >&2
    exit 2
fi
export PATH="$rgbds/bin:$PATH"

# A clone without the files whose objects the repository lacks and without
# any randomizer folder.
checkout() { # DIR
    local dir=$1
    rm -rf "$dir"
    git clone -q --no-checkout "$source_git" "$dir"
    local patterns=('/*')
    local files
    files=$(git -C "$dir" -c core.quotePath=false ls-tree -r HEAD --format='%(objectname) %(path)')
    while IFS= read -r path; do patterns+=("!/$path"); done < <(
        cut -d' ' -f1 <<<"$files" | git -C "$dir" cat-file --batch-check |
            awk 'NR == FNR { if ($2 == "missing") lacks[$1]; next } $1 in lacks { sub(/^[^ ]+ /, ""); print }' - <(printf '%s\n' "$files")
        git -C "$dir" -c core.quotePath=false ls-tree -r -d --name-only HEAD | grep -i -E '(^|/)rando[^/]*$' || true)
    git -C "$dir" sparse-checkout set --no-cone "${patterns[@]}"
    git -C "$dir" checkout -q
}

# The one file under FOLDER with a line matching PATTERN.
file_with() { # DIR FOLDER PATTERN
    local found
    found=$(grep -r -l -E "$3" "$1/$2" --include='*.asm')
    [ "$(printf '%s\n' "$found" | grep -c .)" -eq 1 ] || { echo "no single file in $2 matches $3: $found" >&2; exit 1; }
    printf '%s\n' "$found"
}

build() { # SRC DEST
    make -C "$1" -j4 red blue >"$1.log" 2>&1 || { tail -30 "$1.log" >&2; echo "build of $1 failed" >&2; exit 1; }
    mkdir -p "$2"
    cp "$1/pokered.gbc" "$1/pokeblue.gbc" "$1/pokered.sym" "$1/pokeblue.sym" "$2/"
}

checkout "$out/src-published"
build "$out/src-published" "$out/published"

src=$out/src-rebuilt
checkout "$src"
# The constants: `DEF STARTER1 EQU CHARMANDER` (or, in older sources,
# `STARTER1 EQU CHARMANDER`).
constants=$(file_with "$src" constants '^[[:space:]]*(DEF[[:space:]]+)?STARTER1[[:space:]]+EQU')
for n in 1 2 3; do
    sed -i -E "s/^([[:space:]]*(DEF[[:space:]]+)?STARTER${n}[[:space:]]+EQU[[:space:]]+)[A-Z_0-9]+/\1${starters[n - 1]}/" \
        "$constants"
done
# The rival's first parties, from their label (Rival1Data, or Green1Data or
# Sony1Data in older sources) to the next trainer class's.
label='^(Rival1|Green1|Sony1)Data:'
parties=$(file_with "$src" data "$label")
sed -i -E "/$label/,/^[A-Za-z_][A-Za-z0-9_]*:/{s/SQUIRTLE/STARTER2/g; s/BULBASAUR/STARTER3/g; s/CHARMANDER/STARTER1/g}" \
    "$parties"
git -C "$src" --no-pager diff --stat -- "$constants" "$parties"
[ "$(git -C "$src" diff -U0 -- "$constants" "$parties" | grep -c '^+[^+]')" -ge 12 ] || { echo "the starters' lines were not all changed" >&2; exit 1; }
build "$src" "$out/rebuilt"

cd "$out" && sha1sum published/*.gbc rebuilt/*.gbc
