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

# --- Players without a usable picture folder: the game starts among the
# installed samples, one line says why, and nothing is created: neither in
# the working directory the launcher was started from nor at the root.
# Each row: a label, how HOME is set ("unset" or env's NAME=value), what
# the line says, and the folder to prepare (before: a shell command run
# with $home set).
samples_real=$(cd "$samples" && pwd -P)
mkdir "$scratch/cwd"
unusable() {
  label=$1 setting=$2 says=$3
  rm -f "$record" "$imports"
  before_root=$(ls -A / | tr '\n' ' ')
  (cd "$scratch/cwd" && if [ "$setting" = unset ]; then
    env -u HOME -u XDG_CONFIG_HOME -u TILORA_GAME -u TILORA_IMPORT LC_ALL=C \
      TILORA_CHECK_RECORD="$record" TILORA_CHECK_IMPORTS="$imports" "$launcher" -display ":1 2"
  else
    env -u XDG_CONFIG_HOME -u TILORA_GAME -u TILORA_IMPORT LC_ALL=C "$setting" \
      TILORA_CHECK_RECORD="$record" TILORA_CHECK_IMPORTS="$imports" "$launcher" -display ":1 2"
  fi) >"$scratch/said" 2>&1
  game_ran_in "$samples_real" "$label"
  [ "$(wc -l <"$scratch/said")" -eq 1 ] && grep -q "$says" "$scratch/said" ||
    fail "$label: said $(cat "$scratch/said")"
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "$label: created $(ls -A "$scratch/cwd")"
  [ "$(ls -A / | tr '\n' ' ')" = "$before_root" ] || fail "$label: created at the root"
  [ ! -e "$imports" ] || fail "$label: the importer ran"
}
unusable "HOME not set" unset "HOME is not set"
unusable "HOME empty" HOME= "HOME is not set"
unusable "HOME relative" HOME=relative/home "HOME (relative/home) is not a path from the root"
unusable "HOME missing" HOME="$scratch/no-such-home" "is not a folder"
touch "$scratch/a-file"
unusable "HOME a file" HOME="$scratch/a-file" "HOME ($scratch/a-file) is not a folder"
[ ! -e "$scratch/no-such-home" ] || fail "HOME missing: it was created"

# --- No folder can be made (Pictures is a file): the installed samples.
home=$scratch/pictures-a-file
mkdir "$home"
touch "$home/Pictures"
launch "$home"
game_ran_in "$samples_real" "no folder"
grep -q 'could not create' "$scratch/said" || fail "no folder: not reported: $(cat "$scratch/said")"

# --- A folder that exists but cannot be entered (chmod 000): the samples.
# Root enters any folder, so the launcher runs as nobody here, with its
# record in a folder that nobody may write.
home=$scratch/locked
mkdir -p "$home/Pictures/Tilora" "$scratch/nobody"
echo "a photo" >"$home/Pictures/Tilora/photo.jpg"
chmod 000 "$home/Pictures/Tilora"
chmod 755 "$scratch" "$home" "$home/Pictures"
chmod 777 "$scratch/nobody"
rm -f "$record" "$imports"
(cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -u XDG_CONFIG_HOME -u TILORA_GAME -u TILORA_IMPORT LC_ALL=C HOME="$home" \
  TILORA_CHECK_RECORD="$scratch/nobody/record" TILORA_CHECK_IMPORTS="$scratch/nobody/imports" \
  "$launcher" -display ":1 2") >"$scratch/said" 2>&1
mv "$scratch/nobody/record" "$record" 2>/dev/null || true
game_ran_in "$samples_real" "folder that cannot be entered"
[ "$(wc -l <"$scratch/said")" -eq 1 ] && grep -q "cannot enter $home/Pictures/Tilora" "$scratch/said" ||
  fail "folder that cannot be entered: said $(cat "$scratch/said")"
[ ! -e "$scratch/nobody/imports" ] || fail "folder that cannot be entered: the importer ran"
chmod 755 "$home/Pictures/Tilora"
[ "$(ls -A "$home/Pictures/Tilora")" = photo.jpg ] ||
  fail "folder that cannot be entered: it holds $(ls -A "$home/Pictures/Tilora")"

# --- 10,000 pictures and three photos: the importer gets the photos, and
# the start takes little longer than one in an empty folder (each timed
# over several starts, from the start of the launcher's script to the
# game's start).
home=$scratch/many
folder=$home/Pictures/Tilora
mkdir -p "$folder"
i=0
while [ "$i" -lt 10000 ]; do
  : >"$folder/picture-$i.ppm"
  i=$((i + 1))
done
for name in a.jpg b.PNG c.heic; do echo "$name" >"$folder/$name"; done
launch "$home"
game_ran_in "$folder" "10,000 pictures"
[ "$(tr '\n' '|' <"$imports" 2>/dev/null)" = "--update|-o|$folder|$folder/a.jpg|$folder/b.PNG|$folder/c.heic|" ] ||
  fail "10,000 pictures: the importer got $(tr '\n' '|' <"$imports" 2>/dev/null)"
bare=$scratch/bare
mkdir -p "$bare/Pictures/Tilora"
starts=5
# The time of $starts starts of the launcher for the home $1, in
# milliseconds.
timed() {
  t0=$(date +%s%N)
  n=0
  while [ "$n" -lt "$starts" ]; do
    launch "$1"
    n=$((n + 1))
  done
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
bare_ms=$(timed "$bare")
many_ms=$(timed "$home")
echo "check-launcher: $starts starts: $bare_ms ms in an empty folder, $many_ms ms among 10,000 pictures"
[ "$many_ms" -le $((bare_ms * 4 + 50 * starts)) ] ||
  fail "10,000 pictures: $many_ms ms for $starts starts, against $bare_ms ms in an empty folder"
[ "$many_ms" -lt $((1000 * starts)) ] ||
  fail "10,000 pictures: more than a second a start ($many_ms ms for $starts)"

[ "$failures" -eq 0 ] || exit 1
echo "check-launcher: all cases passed"
