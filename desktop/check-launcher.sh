#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks tilora-launcher without a display: it runs in a scratch
# installation beside stand-ins for the game and the importer that write
# down how they were started.
#
#   check-launcher.sh LAUNCHER GAMES_DIR PICTURES_DIR
#
# GAMES_DIR and PICTURES_DIR are where the launcher and the sample pictures
# are installed under the prefix (games, share/games/tilora/pictures).
set -u

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-launcher.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

games=$scratch/usr/$2
samples=$scratch/usr/$3
mkdir -p "$games" "$samples"
cp "$1" "$games/tilora-launcher"
launcher=$games/tilora-launcher

# Stand-ins for the sample pictures, with contents of their own.
for name in one.ppm two.ppm; do
  printf 'sample %s %s\n' "$name" "$$" >"$samples/$name"
done

# The game's stand-in records its working directory and its arguments.
record=$scratch/game-record
cat >"$games/tilora" <<'STUB'
#!/bin/sh
{ pwd; for arg in "$@"; do echo "arg:$arg"; done; } >"$TILORA_CHECK_RECORD"
STUB
# The importer's stand-in records its arguments and ends with the status
# asked for.
imports=$scratch/import-record
cat >"$games/tilora-import" <<'STUB'
#!/bin/sh
for arg in "$@"; do echo "$arg"; done >"$TILORA_CHECK_IMPORTS"
exit "${TILORA_CHECK_IMPORT_STATUS:-0}"
STUB
chmod 755 "$games/tilora" "$games/tilora-import"

failures=0
fail() {
  echo "check-launcher: $*" >&2
  failures=$((failures + 1))
}

# Runs the launcher for the player whose home is $1, with the further
# variables given, from /; its messages go to $scratch/said.
launch() {
  home=$1
  shift
  rm -f "$record" "$imports"
  (cd / && env -u XDG_CONFIG_HOME -u TILORA_GAME -u TILORA_IMPORT LC_ALL=C HOME="$home" \
    TILORA_CHECK_RECORD="$record" TILORA_CHECK_IMPORTS="$imports" "$@" \
    "$launcher" -display ":1 2") >"$scratch/said" 2>&1
}

# The game ran in folder $1 with the arguments the launcher was given.
game_ran_in() {
  if [ ! -f "$record" ]; then
    fail "$2: the game did not run"
  elif [ "$(head -n 1 "$record")" != "$1" ]; then
    fail "$2: the game ran in $(head -n 1 "$record"), not in $1"
  elif [ "$(tail -n +2 "$record" | tr '\n' '|')" != "arg:-display|arg::1 2|" ]; then
    fail "$2: the game got the arguments $(tail -n +2 "$record" | tr '\n' '|')"
  fi
}

# Folder $1 holds exactly the sample pictures, with their contents.
seeded() {
  [ "$(cd "$1" && ls -A | tr '\n' ' ')" = "$(cd "$samples" && ls -A | tr '\n' ' ')" ] ||
    fail "$2: $1 holds $(cd "$1" && ls -A | tr '\n' ' ')"
  for sample in "$samples"/*; do
    cmp -s "$sample" "$1/${sample##*/}" || fail "$2: ${sample##*/} is not the sample"
  done
}

# --- A first start, nothing configured: ~/Pictures/Tilora, seeded, is the
# game's working directory. The importer is present, but there are no
# photos to hand it.
home=$scratch/first
mkdir "$home"
launch "$home"
game_ran_in "$home/Pictures/Tilora" "first start"
seeded "$home/Pictures/Tilora" "first start"
[ ! -e "$imports" ] || fail "first start: the importer ran without photos: $(cat "$imports")"

# --- A Pictures folder configured for xdg-user-dir: Tilora goes inside it.
home=$scratch/configured
mkdir -p "$home/.config"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
launch "$home"
game_ran_in "$home/Bilder/Tilora" "configured Pictures folder"
seeded "$home/Bilder/Tilora" "configured Pictures folder"
[ ! -e "$home/Pictures" ] || fail "configured Pictures folder: ~/Pictures was made as well"

# --- A later start: the player's files stay as they are; a sample the
# player removed does not come back, and one the player changed is kept.
home=$scratch/first
folder=$home/Pictures/Tilora
rm "$folder/one.ppm"
echo "the player's own" >"$folder/two.ppm"
launch "$home"
game_ran_in "$folder" "later start"
[ ! -e "$folder/one.ppm" ] || fail "later start: a removed sample was copied again"
[ "$(cat "$folder/two.ppm")" = "the player's own" ] || fail "later start: a player's file was overwritten"

# --- Photos: the importer gets the folder and every regular, visible file
# with a photo's extension in any case, and nothing else.
mkdir "$folder/album.jpg"
for name in a.JPG b.jpeg c.png d.WebP e.heic f.HEIF g.tif h.tiff i.gif j.avif k.bmp \
  .hidden.jpg notes.txt jpg picture.ppm photo.jpg.txt; do
  echo "$name" >"$folder/$name"
done
launch "$home"
game_ran_in "$folder" "photos"
expected="--update|-o|$folder|"
for name in a.JPG b.jpeg c.png d.WebP e.heic f.HEIF g.tif h.tiff i.gif j.avif k.bmp; do
  expected="$expected$folder/$name|"
done
if [ ! -f "$imports" ]; then
  fail "photos: the importer did not run"
else
  [ "$(tr '\n' '|' <"$imports")" = "$expected" ] ||
    fail "photos: the importer got $(tr '\n' '|' <"$imports")"
fi

# --- A failing importer is reported, and the game starts all the same.
launch "$home" TILORA_CHECK_IMPORT_STATUS=3
game_ran_in "$folder" "failing importer"
grep -q 'status 3' "$scratch/said" || fail "failing importer: not reported: $(cat "$scratch/said")"

# --- TILORA_GAME and TILORA_IMPORT name other programs; an importer that
# is missing or not executable is left out.
other=$scratch/other-game
sed 's/^{ pwd;/{ echo other; pwd;/' "$games/tilora" >"$other"
chmod 755 "$other"
launch "$home" TILORA_GAME="$other" TILORA_IMPORT="$scratch/missing"
[ "$(head -n 1 "$record" 2>/dev/null)" = other ] || fail "TILORA_GAME: the other game did not run"
[ ! -e "$imports" ] || fail "TILORA_IMPORT: a missing importer was run"
chmod 644 "$games/tilora-import"
launch "$home"
game_ran_in "$folder" "importer not executable"
[ ! -e "$imports" ] || fail "importer not executable: it was run"
chmod 755 "$games/tilora-import"

# --- No importer installed (tilora without tilora-import): the photos stay
# as they are, the game starts, and one line says why; with no photos
# there is nothing to say.
mv "$games/tilora-import" "$scratch/away"
launch "$home"
game_ran_in "$folder" "no importer"
[ "$(wc -l <"$scratch/said")" -eq 1 ] && grep -q 'tilora-import is not installed' "$scratch/said" ||
  fail "no importer: said $(wc -l <"$scratch/said") lines: $(cat "$scratch/said")"
[ -f "$folder/a.JPG" ] && [ ! -e "$folder/a.ppm" ] || fail "no importer: the photos were touched"
home=$scratch/no-photos
mkdir "$home"
launch "$home"
game_ran_in "$home/Pictures/Tilora" "no importer, no photos"
[ ! -s "$scratch/said" ] || fail "no importer, no photos: said $(cat "$scratch/said")"
mv "$scratch/away" "$games/tilora-import"

# --- No folder can be made (the home is a file): the game starts among
# the installed samples.
home=$scratch/not-a-folder
touch "$home"
launch "$home"
game_ran_in "$(cd "$samples" && pwd -P)" "no folder"
grep -q 'could not create' "$scratch/said" || fail "no folder: not reported: $(cat "$scratch/said")"

[ "$failures" -eq 0 ] || exit 1
echo "check-launcher: all cases passed"
