#!/usr/bin/env bash
# Builds English Gold, Silver or Crystal from the game's disassembly with
# three other starters, as a rebuild of the source with them gives the game:
# the ground truth that Quenvale's change of the released ROM must equal,
# byte for byte. It edits the source the way the change edits the ROM:
#   the balls     each Poké Ball's script in Elm's lab (pokepic, cry,
#                 getmonname, givepoke) names its field's species
#   the questions Elm's three questions name the species and its first
#                 type, laid out back to back from the first one's start in
#                 field order, the longest full form shortened to "NAME?"
#                 until the three fit the released block's bytes (counted
#                 with the game's own charmap), the rest filled with "@"
#   the parties   the rival's parties (RIVAL1 and RIVAL2): each member of a
#                 starter's line becomes the new starter's member at the
#                 same stage, with the moves FillMoves gives it at its level
#                 where the party lists moves
#   the opening   Gold and Silver's three starters in the opening, only when
#                 all three new ones have 5x5 front pictures
# The checksums are the disassembly's own (rgbfix, tools/stadium). With
# "moved" last, the game is built with its code elsewhere, as others' builds
# of the same source move it: the balls' scripts 19 bytes later in their
# bank, the rival's parties 5 bytes later, and (Gold and Silver) the
# opening's palette loads 3 bytes later; a change of the moved game with
# "0 0 0" must equal its build with the released starters. Nothing of this
# goes into the project: the ROMs stay outside every repository.
#
# usage: build-johto-roms.sh SOURCE RGBDS_BIN OUT GAME FIRST SECOND THIRD [moved]
#   SOURCE: a built clone of pret/pokegold (GAME gold or silver) or
#   pret/pokecrystal (GAME crystal or crystal11). RGBDS_BIN: the folder of
#   the rgbds it asks for. OUT: where the ROM goes, OUT/GAME.gbc.
#   FIRST SECOND THIRD: species constants of the disassembly (PIKACHU), or
#   0 to keep the ball's own.
set -euo pipefail
[ $# -eq 7 ] || { [ $# -eq 8 ] && [ "$8" = moved ]; } || { sed -n 2,35p "$0"; exit 2; }
source=$(realpath "$1") rgbds=$(realpath "$2") out=$(realpath -m "$3") game=$4
case "$game" in
    gold) target=pokegold.gbc version=gold ;;
    silver) target=pokesilver.gbc version=silver ;;
    crystal) target=pokecrystal.gbc version=crystal ;;
    crystal11) target=pokecrystal11.gbc version=crystal ;;
    *) sed -n 2,35p "$0"; exit 2 ;;
esac
src=$out/src-$game
rm -rf "$src"
mkdir -p "$out"
cp -r "$source" "$src"
if [ "${8:-}" = moved ]; then
    sed -i 's/^CyndaquilPokeBallScript:/\tds 19\nCyndaquilPokeBallScript:/' "$src/maps/ElmsLab.asm"
    sed -i '0,/^Rival1Group:/s//\tds 5\nRival1Group:/' "$src/data/trainers/parties.asm"
    [ "$version" = crystal ] ||
        sed -i 's/^Intro_LoadChikoritaPalette:/\tds 3\nIntro_LoadChikoritaPalette:/' "$src/engine/movie/intro.asm"
fi
python3 - "$src" "$version" "$5" "$6" "$7" <<'PY'
import pathlib, re, struct, sys

src = pathlib.Path(sys.argv[1])
version = sys.argv[2]
released = ["CYNDAQUIL", "TOTODILE", "CHIKORITA"]
new = [released[i] if a == "0" else a for i, a in enumerate(sys.argv[3:6])]

def read(path):
    return (src / path).read_text(encoding="utf-8")

def write(path, text):
    (src / path).write_text(text, encoding="utf-8")

# The species constants, from 01.
species = []
for line in read("constants/pokemon_constants.asm").splitlines():
    m = re.match(r"\s*const (\w+)\s*; ([0-9a-f]{2})", line)
    if m and int(m.group(2), 16) == len(species) + 1:
        species.append(m.group(1))
for name in new:
    if name not in species[:0xFB]:
        sys.exit(f"{name} is no species of this game")

names = re.findall(r'dname "([^"]*)"', read("data/pokemon/names.asm"))

# The game's characters, longest first: bytes are counted as the game counts them.
charmap = sorted(re.findall(r'charmap "((?:[^"\\]|\\.)*)",', read("constants/charmap.asm")), key=len, reverse=True)
def length(text):
    count, at = 0, 0
    while at < len(text):
        token = next(t for t in charmap if text.startswith(t, at))
        at += len(token)
        count += 1
    return count

# Evolutions and level-up moves, by species.
evos_text = read("data/pokemon/evos_attacks.asm")
labels = re.findall(r"dw (\w+EvosAttacks)", read("data/pokemon/evos_attacks_pointers.asm"))
def entry(species_name):
    label = labels[species.index(species_name)]
    body = evos_text.split(label + ":", 1)[1]
    rows = [l.split(";")[0].strip() for l in body.splitlines()]
    rows = [r[3:] for r in rows if r.startswith("db ")]
    evolutions, moves, part = [], [], 0
    for row in rows:
        fields = [f.strip() for f in row.split(",")]
        if fields == ["0"]:
            part += 1
            if part == 2:
                break
            continue
        if part == 0:
            evolutions.append(fields[-1])
        else:
            moves.append((int(fields[0]), fields[1]))
    return evolutions, moves

def line_of(starter):
    members = [starter]
    while len(members) < 3:
        evolutions, _ = entry(members[-1])
        if not evolutions:
            break
        members.append(evolutions[0])
    return members

def fill_moves(species_name, level):
    known = []
    for move_level, move in entry(species_name)[1]:
        if move_level > level:
            break
        if move in known:
            continue
        if len(known) == 4:
            known.pop(0)
        known.append(move)
    return known + ["NO_MOVE"] * (4 - len(known))

def base_stats(species_name):
    return read(f"data/pokemon/base_stats/{species_name.lower()}.asm")

def first_type(species_name):
    return re.search(r"db (\w+), \w+ ; type", base_stats(species_name)).group(1)

def type_word(type_constant):
    label = type_constant.replace("_TYPE", "").capitalize()
    return re.search(rf'^{label}:\s*db "([^"@]*)@"', read("data/types/names.asm"), re.M).group(1).lower()

def picture_size(species_name):
    text = base_stats(species_name)
    paths = re.findall(r'INCBIN "(gfx/pokemon/[^"]*)\.dimensions"', text)
    path = next((p for p in paths if p.endswith("_" + version)), paths[0])
    width, height = struct.unpack(">II", (src / (path + ".png")).read_bytes()[16:24])
    return width // 8

# 1. The balls.
lab = read("maps/ElmsLab.asm")
for old, name in zip(released, new):
    for command in ("pokepic ", "cry ", "getmonname STRING_BUFFER_3, ", "givepoke "):
        lab, count = re.subn(rf"(\t{command}){old}\b", rf"\g<1>{name}", lab)
        assert count == 1, (command, old)

# 2. Elm's questions, from the first one's label to the next text's.
labels_q = ["TakeCyndaquilText", "TakeTotodileText", "TakeChikoritaText"]
start = lab.index(labels_q[0] + ":")
end = lab.index("DidntChooseStarterText:")
first_lines = [re.search(rf'{l}:\n\ttext "([^"]*)"', lab).group(1) for l in labels_q]
block = sum(1 + length(f) + 1 for f in first_lines)  # the first lines' bytes
old_block = 0
for label in labels_q:
    text = lab[lab.index(label + ":"):].split("done", 1)[0]
    lines = re.findall(r'\t(?:text|line|cont) "([^"]*)"', text)
    old_block += sum(1 + length(l) for l in lines) + 1
full = [length(n) + length(", the") + 1 + length(type_word(first_type(s))) + length(" #MON?") + 1
        for n, s in ((names[species.index(s)], s) for s in new)]
short = [length(names[species.index(s)]) + length("?") + 1 for s in new]
fixed = [1 + length(f) + 1 for f in first_lines]
shortened = [False] * 3
def total():
    return sum(fixed[i] + (short[i] if shortened[i] else full[i]) for i in range(3))
while total() > old_block:
    candidates = [i for i in range(3) if not shortened[i]]
    longest = max(candidates, key=lambda i: (fixed[i] + full[i], -i))
    shortened[longest] = True
texts = []
for i, label in enumerate(labels_q):
    name = names[species.index(new[i])]
    if shortened[i]:
        texts.append(f'{label}:\n\ttext "{first_lines[i]}"\n\tline "{name}?"\n\tdone\n')
    else:
        word = type_word(first_type(new[i]))
        texts.append(f'{label}:\n\ttext "{first_lines[i]}"\n\tline "{name}, the"\n\tcont "{word} #MON?"\n\tdone\n')
pad = old_block - total()
texts.append(f"\tds {pad}, '@'\n\n" if pad else "\n")
lab = lab[:start] + "\n".join(texts) + lab[end:]
write("maps/ElmsLab.asm", lab)

# 3. The rival's parties: each member of a released starter's line becomes
# the new starter's member at the same stage.
lines_old = [line_of(s) for s in released]
lines_new = [line_of(s) for s in new]
parties = read("data/trainers/parties.asm")
def rewrite_group(text, group):
    start = text.index(group + ":")
    end = re.compile(r"^\w+Group:", re.M).search(text, start + len(group) + 1).start()
    body = text[start:end]
    def member(m):
        level, name, rest = int(m.group(2)), m.group(3), m.group(4)
        for ball, members in enumerate(lines_old):
            if name in members:
                stage = members.index(name)
                target = lines_new[ball][min(stage, len(lines_new[ball]) - 1)]
                if new[ball] == released[ball]:
                    return m.group(0)
                moves = ", " + ", ".join(fill_moves(target, level)) if rest else ""
                return f"{m.group(1)}{target}{moves}"
        return m.group(0)
    body = re.sub(r"^(\tdb\s+(\d+), )(\w+)((?:,\s*\w+){4})?", member, body, flags=re.M)
    return text[:start] + body + text[end:]
for group in ("Rival1Group", "Rival2Group"):
    parties = rewrite_group(parties, group)
write("data/trainers/parties.asm", parties)

# 4. Gold and Silver's opening, when all three new starters have 5x5 pictures.
intro = src / "engine/movie/intro.asm"
if version != "crystal" and all(picture_size(s) == 5 for s in new):
    text = intro.read_text(encoding="utf-8")
    for old, name in zip(released, new):
        text, scene = re.subn(rf"(\tld c, ){old}(\n\tld de, vTiles0 tile )", rf"\g<1>{name}\g<2>", text)
        text, palette = re.subn(rf"(Intro_Load\w+Palette:\n\tld c, ){old}\b", rf"\g<1>{name}", text)
        assert scene == 1 and palette == 1, old
    intro.write_text(text, encoding="utf-8")
PY
export PATH="$rgbds:$PATH"
make -C "$src" -j4 "$target" >/dev/null
cp "$src/$target" "$out/$game.gbc"
rm -rf "$src"
echo "$out/$game.gbc"
