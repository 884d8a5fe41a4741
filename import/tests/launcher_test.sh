#!/bin/sh
# SPDX-License-Identifier: MIT
# The launcher imports the player's photos before it starts the game: a
# photo dropped into the picture folder becomes a picture at the next start,
# is left alone at the start after, and is imported again once the photo is
# newer than its picture. The photo itself is never changed.
#
#   launcher_test.sh LAUNCHER IMPORTER
#
# The launcher runs with a scratch HOME and XDG folders, TILORA_IMPORT set
# to the importer of the build and TILORA_GAME to a stand-in that notes the
# folder it was started in: the game lists the pictures of that folder, so
# that is the picture folder. A picture of the player's beside a newer photo
# of its name is never replaced, and a photo that cannot be imported is
# reported once until it changes. A record that cannot be written (a folder in
# its place) makes the launcher start the game without importing, and a
# read-only one is replaced as it is kept: either way one picture a photo.
set -eu

launcher=$1
importer=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-launcher-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "launcher test: $*" >&2
  exit 1
}

mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache"
game=$scratch/game
cat >"$game" <<STAND_IN
#!/bin/sh
pwd >"$scratch/game-folder"
STAND_IN
chmod +x "$game"

start() {
  rm -f "$scratch/game-folder"
  HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config \
    XDG_CACHE_HOME=$scratch/cache TILORA_GAME=$game TILORA_IMPORT=$importer \
    sh "$launcher" </dev/null >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; fail "the launcher failed ($1)"; }
  [ -s "$scratch/game-folder" ] || fail "the launcher did not start the game ($1)"
}

# The file's inode and modification time to the nanosecond.
identity() {
  stat -c '%i %.9Y' "$1"
}

start "first start"
folder=$(cat "$scratch/game-folder")
case $folder in
  "$scratch"/*) ;;
  *) fail "the picture folder $folder lies outside the scratch HOME and XDG folders" ;;
esac

photo="$folder/dropped photo.jpg"
picture="$folder/dropped-photo.ppm"
convert -size 800x600 gradient:orange-navy "$photo"
cp "$photo" "$scratch/photo-as-dropped"

start "start after the photo was dropped"
[ -f "$picture" ] || fail "no picture for the dropped photo; the folder holds: $(ls "$folder")"
[ "$(head -c 15 "$picture" | tr '\n' ' ')" = "P6 520 425 255 " ] ||
  fail "the picture is not a 520 x 425 P6 file"
first=$(identity "$picture")

start "start with the photo imported already"
[ "$(identity "$picture")" = "$first" ] || fail "the picture was made again although it was up to date"

# The player replaces the photo with a newer one of the same name.
convert -size 800x600 gradient:green-white "$photo"
cp "$photo" "$scratch/photo-as-dropped"
touch -d "@$(($(stat -c %Y "$picture") + 10))" "$photo"
start "start with a newer photo"
[ "$(identity "$picture")" != "$first" ] || fail "the picture was not made again from the newer photo"
cmp -s "$photo" "$scratch/photo-as-dropped" || fail "the photo was changed"

# The player's own beach.ppm, and a newer beach.jpg dropped beside it: the
# photo's picture goes to a name of its own, and beach.ppm stays as it is,
# at this start and the next.
printf 'P6\n520 425\n255\n' >"$folder/beach.ppm"
head -c $((520 * 425 * 3)) /dev/zero >>"$folder/beach.ppm"
cp "$folder/beach.ppm" "$scratch/own-beach"
convert -size 800x600 gradient:yellow-blue "$folder/beach.jpg"
touch -d "@$(($(stat -c %Y "$folder/beach.ppm") + 10))" "$folder/beach.jpg"
start "start with a photo beside the player's picture of its name"
cmp -s "$folder/beach.ppm" "$scratch/own-beach" || fail "the player's beach.ppm was replaced"
[ -f "$folder/beach-2.ppm" ] || fail "no picture of beach.jpg beside beach.ppm: $(ls "$folder")"
beach=$(identity "$folder/beach-2.ppm")
start "start after beach.jpg was imported"
cmp -s "$folder/beach.ppm" "$scratch/own-beach" || fail "the player's beach.ppm was replaced later"
[ "$(identity "$folder/beach-2.ppm")" = "$beach" ] || fail "beach-2.ppm was made again"

# A photo that cannot be imported is reported at the start after it was
# dropped, and not again until it changes.
echo "not a photo" >"$folder/broken.png"
start "start with a broken photo"
grep -q 'broken.png' "$scratch/log" || fail "the broken photo was not reported: $(cat "$scratch/log")"
start "start after the broken photo was reported"
[ ! -s "$scratch/log" ] || fail "the broken photo was tried again: $(cat "$scratch/log")"
echo "still not a photo" >"$folder/broken.png"
start "start with the broken photo changed"
grep -q 'broken.png' "$scratch/log" || fail "the changed photo was not tried again"

# The pictures of the folder, one name a line.
pictures() {
  (cd "$folder" && ls -- *.ppm)
}

# A record that cannot be written (a folder in its place): nothing is
# imported, one line says why, and the game starts; three starts leave no
# picture more than there was.
before=$(pictures)
mv "$folder/.tilora-imports" "$scratch/record"
mkdir "$folder/.tilora-imports"
convert -size 800x600 gradient:red-blue "$folder/harbour.jpg"
for n in 1 2 3; do
  start "start $n with a folder in the record's place"
  [ "$(grep -c 'cannot be kept' "$scratch/log")" = 1 ] ||
    fail "no single line on the record that cannot be written: $(cat "$scratch/log")"
done
[ "$(pictures)" = "$before" ] || fail "pictures were made without their record: $(pictures)"

# A read-only record: each photo gets one picture, over three starts.
rmdir "$folder/.tilora-imports"
mv "$scratch/record" "$folder/.tilora-imports"
chmod a-w "$folder/.tilora-imports"
for n in 1 2 3; do
  start "start $n with a read-only record"
done
[ "$(pictures)" = "$(printf '%s\nharbour.ppm\n' "$before" | sort)" ] ||
  fail "not one picture per photo with a read-only record: $(pictures)"

leftovers=$(find "$folder" -name '.*.part' -o -name '.tilora-save-*')
[ -z "$leftovers" ] || fail "temporary files left in the picture folder: $leftovers"

echo "launcher test: the dropped photo was imported once, and again when it was newer; the player's picture of its name was kept; a broken photo was reported once until it changed; no picture was made twice when the record could not be written, or was read-only"
