#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts the packaged game as the menu entry does, for a player who has
# never played: unpacks the package tilora that build-package.sh made into
# a scratch root (dpkg -x), alone, without the importer's package, and runs
# its launcher with a scratch HOME on the
# X display in DISPLAY. The launcher must create ~/Pictures/Tilora, seed it
# with the packaged sample pictures and start the game there; the window
# must open, and New must list the sample pictures, name by name. A later
# start with a photo in the folder leaves it alone, says so in one line and
# starts the game all the same.
#
#   check-package-launch.sh OUT_DIR
#
# Needs xdotool and ImageMagick.
set -eu

out=$1
set -- "$out"/tilora_*.deb
deb=$1
[ -f "$deb" ] || { echo "check-package-launch: no package tilora in $out" >&2; exit 1; }

# shellcheck source=../scripts/game-session.sh
. "$(dirname "$0")/../scripts/game-session.sh"
game_session_begin tilora-launch

fail() {
  echo "check-package-launch: $*" >&2
  if [ -s "$scratch/game.log" ]; then
    echo "the launcher and the game wrote:" >&2
    cat "$scratch/game.log" >&2
  fi
  exit 1
}

root=$scratch/root
dpkg -x "$deb" "$root"
samples=$root/usr/share/games/tilora/pictures
entry=$(find "$root/usr/share/applications" -name '*.desktop')
launcher=$root/usr/games/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
home=$scratch/home
mkdir -p "$home"
[ ! -e "$root/usr/games/tilora-import" ] || fail "the package tilora holds the importer"

# The player's environment: a home of their own and nothing configured;
# the C locale, so that the game's listing sorts as `sort` does here.
(
  cd /
  exec env -u XDG_CONFIG_HOME -u TILORA_GAME -u TILORA_IMPORT HOME="$home" LC_ALL=C \
    "$launcher" >"$scratch/game.log" 2>&1
) &
game_pid=$!

# --- The window opens; the launcher has become the game.
game_window
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -eq 640 ] && [ "$HEIGHT" -eq 480 ] || fail "the window is $WIDTH x $HEIGHT"
win_x=$X
win_y=$Y

# --- The folder: ~/Pictures/Tilora, holding the sample pictures and
# nothing else, and the game's working directory.
folder=$home/Pictures/Tilora
[ -d "$folder" ] || fail "$folder was not created"
(cd "$samples" && ls -A) >"$scratch/sample-names"
(cd "$folder" && ls -A) >"$scratch/folder-names"
[ -s "$scratch/sample-names" ] || fail "the package holds no sample pictures"
cmp -s "$scratch/sample-names" "$scratch/folder-names" ||
  fail "the folder holds $(tr '\n' ' ' <"$scratch/folder-names"), not the samples"
for name in $(cat "$scratch/sample-names"); do
  cmp -s "$samples/$name" "$folder/$name" || fail "$name in the folder differs from the sample"
done
[ "$(readlink "/proc/$game_pid/cwd")" = "$folder" ] ||
  fail "the game runs in $(readlink "/proc/$game_pid/cwd"), not in $folder"

# The window's pixels as "x y r g b" lines (y from the top) for the region
# w x h at x, y of the window.
region() {
  import -silent -window root -crop "$3x$4+$((win_x + $1))+$((win_y + $2))" +repage \
    -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p' |
    awk -v x0="$1" -v y0="$2" '{ print $1 + x0, $2 + y0, $3, $4, $5 }'
}
pixel_is() {
  [ "$(region "$1" "$2" 1 1 | awk '{ print $3 "," $4 "," $5 }')" = "$3" ]
}
# A left click at window pixel x, y (y from the top).
press() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
}

# --- The main screen: Exit's light red face (x 55, 240 from the top).
wait_until pixel_is 55 240 255,128,128

# --- New lists the pictures of the working directory over the play area:
# the list frame's grey face shows, and row k of the list writes its name
# in 8 x 13 white characters from x 245 on a baseline 94 + 20k pixels from
# the top (glyphs from 10 rows above it to 3 below).
press 55 80
wait_until pixel_is 500 80 153,153,153
sleep 0.3
rows=18
chars=20
first_top=$((94 - 10))
region 245 "$first_top" $((8 * chars)) $((20 * rows)) >"$scratch/list.txt"
# For each row, the number of characters up to the last one with a white
# pixel.
awk -v top="$first_top" -v rows="$rows" '
  $3 == 255 && $4 == 255 && $5 == 255 {
    dy = $2 - top
    row = int(dy / 20)
    if (dy % 20 <= 13) {
      char = int(($1 - 245) / 8) + 1
      if (char > last[row]) last[row] = char
    }
  }
  END { for (r = 0; r < rows; r++) print last[r] + 0 }
' "$scratch/list.txt" >"$scratch/shown-lengths"
# What the rows must show: the sample names in sorted order, then nothing.
{
  LC_ALL=C sort "$scratch/sample-names" | awk '{ print length($0) }'
  n=$(wc -l <"$scratch/sample-names")
  while [ "$n" -lt "$rows" ]; do echo 0; n=$((n + 1)); done
} >"$scratch/name-lengths"
cmp -s "$scratch/name-lengths" "$scratch/shown-lengths" || {
  echo "name lengths expected, then shown, row by row:" >&2
  paste "$scratch/name-lengths" "$scratch/shown-lengths" >&2
  fail "New does not list the sample pictures"
}

# --- Exit ends the game with status 0; the folder still holds only the
# sample pictures (the listing left nothing behind).
press 55 240
game_ends_well
(cd "$folder" && ls -A) >"$scratch/folder-names"
cmp -s "$scratch/sample-names" "$scratch/folder-names" ||
  fail "after the game the folder holds $(tr '\n' ' ' <"$scratch/folder-names")"

# --- A photo in the folder, and no importer: the launcher leaves the photo
# alone, says so in one line, and starts the game (a stand-in that only
# ends well here, since the real one was seen above).
echo "a photo" >"$folder/holiday.jpg"
status=0
(
  cd /
  exec env -u XDG_CONFIG_HOME -u TILORA_IMPORT HOME="$home" LC_ALL=C TILORA_GAME=true \
    "$launcher" >"$scratch/game.log" 2>&1
) || status=$?
[ "$status" -eq 0 ] || fail "with a photo and no importer the launcher ended with status $status"
[ "$(wc -l <"$scratch/game.log")" -eq 1 ] && grep -q 'tilora-import' "$scratch/game.log" ||
  fail "with a photo and no importer the launcher did not say so in one line"
[ "$(cat "$folder/holiday.jpg")" = "a photo" ] || fail "the photo was changed"
[ "$(cd "$folder" && ls -A | wc -l)" -eq $(($(wc -l <"$scratch/sample-names") + 1)) ] ||
  fail "with a photo and no importer the folder holds $(cd "$folder" && ls -A | tr '\n' ' ')"

echo "check-package-launch: the launcher made and seeded $(wc -l <"$scratch/sample-names") pictures; New listed them; a photo without the importer was left alone"
