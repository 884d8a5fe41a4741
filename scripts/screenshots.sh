#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the README's screenshots: plays the real game under a private Xvfb
# with xdotool and saves four 640 x 480 PNG files.
#
#   scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, docs)
#
# OUT_DIR/screenshot-list.png: the picture list, just after New.
# OUT_DIR/screenshot-game.png: a game in progress: a picture cut up and
# shuffled at level 2, a few tiles slid, the tile numbers and the thumbnail
# shown.
# OUT_DIR/screenshot-menu.png: the same game with the right button's menu
# open over it, the pointer on Hint.
# OUT_DIR/screenshot-won.png: the picture picked again, dealt at level 0
# and won in two moves: the whole picture and "WINNER!".
#
# The game runs in a scratch folder holding freshly made sample pictures, so
# the player's own pictures and saved games play no part. Needs Xvfb,
# xdotool and ImageMagick (scripts/install-deps.sh installs them).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
out=${2:-docs}
case $build in /*) ;; *) build=$root/$build ;; esac
case $out in /*) ;; *) out=$root/$out ;; esac

# Outside: build what is missing, then run this script again under an Xvfb
# of its own (never on the player's desktop, where other windows could
# cover the game's).
if [ -z "${TILORA_SHOTS_XVFB:-}" ]; then
  if [ ! -x "$build/tilora" ] || [ ! -x "$build/make_pictures" ]; then
    cmake -S "$root" -B "$build"
    cmake --build "$build" -j2 --target tilora make_pictures
  fi
  mkdir -p "$out"
  TILORA_SHOTS_XVFB=1 exec env -u DISPLAY sh "$root/scripts/with-xvfb.sh" \
    sh "$0" "$build" "$out"
fi

# Inside: DISPLAY is the private Xvfb. Without a window manager the game's
# window stands at (100, 100) on the screen.
WIN_X=100
WIN_Y=100

# shellcheck source=game-session.sh
. "$root/scripts/game-session.sh"
game_session_begin tilora-shots

# Stops with a message; what the screen showed is kept for a look.
fail() {
  echo "screenshots: $*" >&2
  shown=${TMPDIR:-/tmp}/tilora-screenshots-failure.png
  if import -silent -window root -crop "640x480+$WIN_X+$WIN_Y" +repage "$shown" 2>/dev/null; then
    echo "screenshots: the screen at that moment: $shown" >&2
  fi
  exit 1
}

# The window's pixels, 640 x 480, as one raw RGB file.
grab() {
  import -silent -window root -crop "640x480+$WIN_X+$WIN_Y" +repage -depth 8 "rgb:$1"
}

# The colour "r,g,b" of window pixel x, y (y from the top) in a grabbed file.
pixel_of() {
  convert -size 640x480 -depth 8 "rgb:$1" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The colour of window pixel x, y on the screen now.
pixel() {
  grab "$scratch/now.rgb"
  pixel_of "$scratch/now.rgb" "$1" "$2"
}

# Waits until two grabs 0.2 s apart are the same: the game has finished
# drawing.
settle() {
  grab "$scratch/a.rgb"
  tries=0
  while :; do
    sleep 0.2
    grab "$scratch/b.rgb"
    cmp -s "$scratch/a.rgb" "$scratch/b.rgb" && return 0
    mv "$scratch/b.rgb" "$scratch/a.rgb"
    tries=$((tries + 1))
    [ "$tries" -lt 75 ] || fail "the screen does not settle"
  done
}

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# The chosen picture is drawn where the list's frame and panel were: neither
# the frame's grey nor the black of the cleared play area is left there.
picture_shown() {
  grab "$scratch/now.rgb"
  frame=$(pixel_of "$scratch/now.rgb" 500 80)
  panel=$(pixel_of "$scratch/now.rgb" 300 280)
  [ -n "$frame" ] && [ "$frame" != 153,153,153 ] && [ "$frame" != 0,0,0 ] &&
    [ -n "$panel" ] && [ "$panel" != 0,0,0 ]
}

# A left click at window pixel x, y_up (y counted upwards from the bottom,
# as the game draws).
press() {
  xdotool mousemove --window "$wid" "$1" $((480 - $2)) click 1
}

# Board cells: row r (0 at the top), column c; the centre of a cell.
cell_x() { echo $((114 + 104 * $2 + 52)); }
cell_y() { echo $((10 + 85 * (4 - $1) + 42)); }
press_cell() { press "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")"; }

# The mean colour of each of the 25 cells, one "row col r,g,b" a line.
cell_means() {
  grab "$scratch/cells.rgb"
  convert -size 640x480 -depth 8 "rgb:$scratch/cells.rgb" -crop 520x425+114+45 +repage \
    -scale '5x5!' -depth 8 txt:- |
    sed -n 's/^\([0-4]\),\([0-4]\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\2 \1 \3,\4,\5/p'
}

# The blank cell ("row col"): the one cell that is black all over.
find_blank() {
  cell_means | awk '$3 == "0,0,0" { print $1, $2; n++ } END { exit n == 1 ? 0 : 1 }'
}

cell_is_blank() { [ "$(find_blank)" = "$1 $2" ]; }

# The whole screen is shown (the Exit button too), not only the play area.
screen_whole() { pixel_is 55 240 255,128,128; }

# After Play and Number: the screen is whole, one cell is blank, and the
# top left cells carry their number labels (white outline at the corner).
numbered() {
  screen_whole && find_blank >/dev/null || return 1
  label0=$(pixel_of "$scratch/now.rgb" 119 49)
  label1=$(pixel_of "$scratch/now.rgb" 223 49)
  [ "$label0" = 255,255,255 ] || [ "$label1" = 255,255,255 ]
}

# After View and Number: the screen is whole and the help panel shows the
# small picture.
viewed() {
  screen_whole || return 1
  [ "$(pixel_of "$scratch/now.rgb" 55 425)" != 0,0,0 ]
}

# --- Start the game in a scratch folder with the sample pictures.
folder=$scratch/pictures
"$build/make_pictures" "$folder" || fail "cannot make the sample pictures"
(cd "$folder" && exec "$build/tilora") &
game_pid=$!

game_window
# The main screen is drawn once the Exit button shows its light red face.
wait_until screen_whole
settle

# --- New: the picture list.
press 55 400
wait_until pixel_is 500 80 153,153,153    # the list frame's grey face
settle
import -silent -window root -crop "640x480+$WIN_X+$WIN_Y" +repage -strip \
  "$out/screenshot-list.png"

# --- Choose sunset.ppm, the third name (row k is centred at y = 390 - 20k).
row=0
n=0
for name in "$folder"/*ppm; do
  n=$((n + 1))
  [ "${name##*/}" != sunset.ppm ] || row=$n
done
[ "$row" -gt 0 ] || fail "sunset.ppm is missing"
press 300 $((390 - 20 * (row - 1)))
wait_until picture_shown
settle

# --- Level + (to 2), Play: the picture is cut up and shuffled; Number
# labels the tiles (the labels then travel with them).
press 55 375
press 55 325
press 55 160
wait_until numbered
settle
blank=$(find_blank)
r=${blank% *}
c=${blank#* }

# --- A few slides: each press in the blank's row or column moves the
# blank to the pressed cell.
if [ "$c" -ge 2 ]; then c=$((c - 2)); else c=$((c + 2)); fi
press_cell "$r" "$c"
wait_until cell_is_blank "$r" "$c"
if [ "$r" -ge 2 ]; then r=$((r - 2)); else r=$((r + 2)); fi
press_cell "$r" "$c"
wait_until cell_is_blank "$r" "$c"
if [ "$c" -ge 1 ]; then c=$((c - 1)); else c=$((c + 1)); fi
press_cell "$r" "$c"
wait_until cell_is_blank "$r" "$c"

# --- View, then Number: the thumbnail and the tile numbers again at the
# tiles' new places.
press 55 135
press 55 160
wait_until viewed
settle
import -silent -window root -crop "640x480+$WIN_X+$WIN_Y" +repage -strip \
  "$out/screenshot-game.png"

# --- The menu: a right click at (300, 400) opens it with its frame's
# top-left corner there; the pointer then lights Hint, its ninth entry,
# whose middle lies 8 + 18 * 8 + 9 pixels lower.
xdotool mousemove --window "$wid" 300 $((480 - 400)) click 3
wait_until pixel_is 300 $((479 - 400)) 204,204,204   # the menu frame's light grey
xdotool mousemove --window "$wid" 360 $((480 - (400 + 1 - 8 - 18 * 8 - 9)))
wait_until pixel_is 306 $((480 - (400 + 1 - 8 - 18 * 8 - 9))) 102,102,102   # Hint lit
settle
import -silent -window root -crop "640x480+$WIN_X+$WIN_Y" +repage -strip \
  "$out/screenshot-menu.png"
xdotool windowfocus --sync "$wid" key Escape
wait_until viewed

# --- A won game: the picture picked again (no numbers on its tiles),
# Level - to 0 and Play (the tiles dealt home), then the tile left of the
# blank slid out and back: the picture is whole, the blank's cell filled,
# and the help panel says "WINNER!".
press 55 400
wait_until pixel_is 500 80 153,153,153
settle
press 300 $((390 - 20 * (row - 1)))
wait_until picture_shown
settle
press 55 350
press 55 325
wait_until cell_is_blank 4 4
settle
xdotool windowfocus --sync "$wid" key Right
wait_until cell_is_blank 4 3
xdotool windowfocus --sync "$wid" key Left
winner_shown() {
  grab "$scratch/now.rgb"
  # "WINNER!" in the help panel: its baseline at y 40, so rows 428..443
  # from the top; and no black cell left in the play area.
  lit=$(convert -size 640x480 -depth 8 "rgb:$scratch/now.rgb" -crop 60x16+26+428 +repage \
    -fill black +opaque white -format '%[fx:maxima.r]' info:)
  [ "$lit" = 1 ] && cp "$scratch/now.rgb" "$scratch/won.rgb" && ! find_blank >/dev/null
}
wait_until winner_shown
# The frame the check saw: the words come and go every half second.
convert -size 640x480 -depth 8 "rgb:$scratch/won.rgb" -strip "$out/screenshot-won.png"

# --- Exit ends the game with status 0.
press 55 240
game_ends_well

echo "screenshots: wrote $out/screenshot-list.png, $out/screenshot-game.png," \
  "$out/screenshot-menu.png and $out/screenshot-won.png"
