#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the #include lines between the game's files point one way,
# down, as README.md ("How the code is laid out") draws it:
#
#   - shell/sizes.h includes nothing of the game;
#   - the widgets include only the widgets and sizes.h;
#   - the pure parts (the readers and writers of the files, the board) include
#     only sizes.h and each other, and no GL, GLU or GLUT header;
#   - shell/layout.h, shell/shell.h and the main screen include only what
#     lies below them;
#   - no feature (picture/, puzzle/, savegame/) includes the controller, the
#     keyboard, the state table or another feature's drawing header.
#
# Prints one line per include that points the wrong way and fails when
# there is one.
#
#   sh scripts/check-layout.sh [SOURCE_ROOT]     (default: src beside this script)
set -u

root=${1:-$(dirname "$0")/../src}
cd "$root" || exit 2

# The pure parts, by their sources and headers (no suffix).
PURE="picture/picture_file picture/name_glyphs puzzle/board puzzle/history puzzle/assist_plan puzzle/solver puzzle/solver_search puzzle/pattern_table puzzle/solve_line savegame/puzzle_file savegame/durable_file shell/start_scale"

is_pure() {
  stem=${1%.*}
  for p in $PURE; do
    [ "$stem" = "$p" ] && return 0
  done
  return 1
}

# The files of the top of the graph: the mouse, the controller and its press
# targets, the keyboard, the state table and the entry point.
is_top() {
  case $1 in
    shell/mouse.* | shell/controller.* | shell/press_target.h | shell/modes.* | shell/keys.* | shell/key_table.* | shell/main.cpp) return 0 ;;
  esac
  return 1
}

# The bottom of the shell: what every feature may include.
is_shell_bottom() {
  case $1 in
    shell/sizes.h | shell/layout.h | shell/shell.h | shell/globals.cpp | shell/main_screen.* | shell/help_panel.*) return 0 ;;
  esac
  return 1
}

failures=0
fail() {
  echo "check-layout: $1 includes \"$2\": $3"
  failures=$((failures + 1))
}

for file in $(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort); do
  folder=${file%%/*}
  # Quoted includes name the game's own files; angle brackets name the
  # system's and the libraries'.
  for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    inc_folder=${included%%/*}
    if [ "$file" = shell/sizes.h ]; then
      fail "$file" "$included" "sizes.h includes nothing"
    elif [ "$folder" = widgets ]; then
      [ "$inc_folder" = widgets ] || [ "$included" = shell/sizes.h ] ||
        fail "$file" "$included" "the widgets include only the widgets and sizes.h"
    elif is_pure "$file"; then
      is_pure "$included" || [ "$included" = shell/sizes.h ] ||
        fail "$file" "$included" "a pure part includes only sizes.h and the pure parts"
    elif is_shell_bottom "$file"; then
      is_shell_bottom "$included" || [ "$inc_folder" = widgets ] || is_pure "$included" ||
        fail "$file" "$included" "the bottom of the shell includes only the shell's bottom, the widgets and the pure parts"
    elif is_top "$file"; then
      :  # the top may include anything below it
    else
      # A feature: the bottom, the widgets, the pure parts, and its own folder.
      if is_top "$included"; then
        fail "$file" "$included" "no feature includes the controller, the keyboard or the state table"
      elif ! is_shell_bottom "$included" && ! is_pure "$included" &&
        [ "$inc_folder" != widgets ] && [ "$inc_folder" != "$folder" ]; then
        fail "$file" "$included" "no feature includes another feature's drawing header"
      fi
    fi
  done
  if is_pure "$file" && grep -q '^[[:space:]]*#[[:space:]]*include[[:space:]]*<GL/' "$file"; then
    echo "check-layout: $file includes a GL header: a pure part draws nothing"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "check-layout: $failures include(s) point the wrong way (README.md, \"How the code is laid out\")"
  exit 1
fi
echo "check-layout: every include points down"
