#!/bin/sh
# SPDX-License-Identifier: MIT
# The include rules of scripts/check-layout.sh, one row at a time: each row
# puts one file holding one #include into an empty scratch source tree and
# says whether the script keeps it or refuses it (naming the file).
#
#   sh tests/rules/check_layout_test.sh [scripts/check-layout.sh]
set -u

script=${1:-$(dirname "$0")/../../scripts/check-layout.sh}
scratch=$(mktemp -d) || exit 2
trap 'rm -rf "$scratch"' EXIT

# file                        include                       verdict
TABLE='
shell/sizes.h                 "shell/layout.h"              refused
shell/sizes.h                 <cstddef>                     kept
widgets/text.cpp              "widgets/draw.h"              kept
widgets/text.cpp              "shell/sizes.h"               kept
widgets/text.cpp              "shell/shell.h"               refused
widgets/buttons.h             "picture/picture.h"           refused
widgets/screen.cpp            <X11/Xlib.h>                  refused
widgets/screen.cpp            <GL/glx.h>                    kept
widgets/screen.cpp            "widgets/screen_changes.h"    kept
widgets/screen_changes.h      <GL/gl.h>                     refused
widgets/screen_changes.cpp    "widgets/screen.h"            refused
widgets/screen_changes.cpp    "shell/sizes.h"               kept
widgets/glyph_cache.cpp       "widgets/screen.h"            kept
widgets/gl_state.cpp          "shell/shell.h"               refused
puzzle/hints.cpp              "widgets/gl_state.h"          kept
widgets/texture_writer.cpp    "shell/layout.h"              refused
widgets/draw.cpp              "widgets/texture_writer.h"    kept
shell/window.cpp              <X11/Xatom.h>                 kept
shell/window.cpp              "widgets/screen.h"            kept
picture/picture_file.cpp      "shell/sizes.h"               kept
picture/picture_file.cpp      "savegame/durable_file.h"     kept
picture/picture_file.cpp      "shell/layout.h"              refused
picture/picture_file.h        <GL/gl.h>                     refused
shell/start_scale.cpp         <X11/Xlib.h>                  refused
shell/start_scale.h           "widgets/draw.h"              refused
shell/modes.h                 <GL/gl.h>                     refused
shell/modes.h                 <X11/Xlib.h>                  refused
shell/modes.h                 "shell/shell.h"               refused
shell/modes.h                 "shell/sizes.h"               kept
shell/modes.h                 <string>                      kept
shell/modes.cpp               "shell/shell.h"               kept
shell/key_table.h             <GL/glut.h>                   refused
shell/key_table.h             "shell/keys.h"                refused
shell/key_table.h             "shell/layout.h"              kept
shell/layout.h                <GL/gl.h>                     refused
shell/layout.h                "shell/sizes.h"               kept
shell/main_screen.cpp         "shell/window.h"              refused
shell/main_screen.cpp         "shell/mouse.h"               refused
shell/main_screen.cpp         <X11/Xlib.h>                  refused
shell/main_screen.cpp         <GL/glx.h>                    refused
shell/main_screen.cpp         <GL/glu.h>                    kept
shell/main_screen.cpp         "widgets/screen.h"            kept
shell/main_screen.h           "shell/start_scale.h"         kept
shell/shell.h                 "picture/picture.h"           refused
shell/shell.h                 "widgets/windows.h"           kept
shell/globals.cpp             "shell/keys.h"                refused
picture/picture_list.cpp      "puzzle/puzzle.h"             refused
picture/picture_list.cpp      "picture/picture.h"           kept
picture/picture_list.cpp      "shell/main_screen.h"         kept
picture/picture_list.cpp      "shell/window.h"              refused
puzzle/moves.cpp              "shell/modes.h"               refused
puzzle/moves.cpp              "shell/key_table.h"           refused
puzzle/moves.cpp              "puzzle/board.h"              kept
savegame/savegame.cpp         "savegame/puzzle_file.h"      kept
savegame/savegame.cpp         "picture/picture_file.h"      kept
shell/window.cpp              "picture/picture.h"           kept
shell/window.cpp              <X11/Xutil.h>                 kept
shell/main.cpp                "shell/window.h"              kept
shell/mouse.cpp               "savegame/savegame.h"         kept
shell/stray.cpp               <cstdio>                      refused
solver/answer.cpp             "solver/searches.h"           kept
solver/answer.cpp             "shell/sizes.h"               kept
solver/pattern_table.cpp      "savegame/durable_file.h"     kept
solver/solver.cpp             "puzzle/board.h"              kept
solver/solver.cpp             "puzzle/history.h"            refused
solver/solver.cpp             "savegame/puzzle_file.h"      refused
solver/solver.cpp             "shell/shell.h"               refused
solver/heuristics.h           <GL/gl.h>                     refused
puzzle/assist.cpp             "solver/solver.h"             kept
'

# The loop runs in the pipeline's subshell: its exit status is the test's.
echo "$TABLE" | while read -r file include verdict; do
  [ -n "$file" ] || continue
  rm -rf "$scratch/src" && mkdir -p "$scratch/src/$(dirname "$file")"
  printf '// %s\n#include %s\n' "$file" "$include" >"$scratch/src/$file"
  output=$(sh "$script" "$scratch/src" 2>&1)
  status=$?
  case $verdict in
    kept)
      if [ "$status" -ne 0 ]; then
        echo "FAIL: $file with #include $include was refused, should be kept:"
        echo "$output" | sed 's/^/    /'
        exit 1
      fi ;;
    refused)
      if [ "$status" -ne 1 ] || ! echo "$output" | grep -q "^check-layout: $file "; then
        echo "FAIL: $file with #include $include was not refused by a line naming it (status $status):"
        echo "$output" | sed 's/^/    /'
        exit 1
      fi ;;
    *)
      echo "bad row: $file $include $verdict"
      exit 2 ;;
  esac
  echo "ok: $file  #include $include  $verdict"
done || exit 1

# Two widgets that include each other: refused, naming the one that
# closes the circle; the same two one way only: kept.
rm -rf "$scratch/src" && mkdir -p "$scratch/src/widgets"
printf '#include "widgets/screen.h"\n' >"$scratch/src/widgets/draw.cpp"
printf '#include "widgets/draw.h"\n' >"$scratch/src/widgets/screen.cpp"
output=$(sh "$script" "$scratch/src" 2>&1)
if [ $? -ne 1 ] || ! echo "$output" | grep -q "^check-layout: widgets/draw.cpp .*each other"; then
  echo "FAIL: widgets/draw.cpp and widgets/screen.cpp include each other, not refused:"
  echo "$output" | sed 's/^/    /'
  exit 1
fi
echo "ok: widgets/draw.cpp and widgets/screen.cpp include each other  refused"
rm "$scratch/src/widgets/screen.cpp"
if ! sh "$script" "$scratch/src" >/dev/null 2>&1; then
  echo "FAIL: widgets/draw.cpp including widgets/screen.h alone was refused"
  exit 1
fi
echo "ok: widgets/draw.cpp including widgets/screen.h one way  kept"
