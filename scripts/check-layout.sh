#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the #include lines between the game's files point one way,
# down, as README.md ("How the code is laid out") draws it. Every file of
# the game stands on one floor, and each floor has its rule:
#
#   top       shell/main.cpp, shell/window.*, the mouse (shell/mouse.*), the
#             controller and its press targets (shell/controller.*,
#             shell/press_target.h), the state table (shell/modes.*), the
#             keyboard (shell/keys.*, shell/key_table.*) and the menu's
#             table and input (shell/menu_table.*, shell/menu_input.*):
#             may include anything of the game.
#   features  picture/, puzzle/, savegame/: their own folder, the bottom, the
#             widgets and the pure parts; never the top, never another
#             feature's drawing header.
#   bottom    shell/layout.h, shell/shell.h, shell/globals.cpp,
#             shell/main_screen.*, the help panel (shell/help_panel.*), the
#             keys card (shell/keys_card.*) and the menu (shell/menu.*):
#             state and drawing only, so the bottom, the widgets and the
#             pure parts, and no X or GLX header (the window is opened at
#             the top).
#   widgets   widgets/ (the panels, buttons and text; the primitives of
#             draw.*, the texture writer, the glyph cache and the GL state
#             guards of gl_state.*; the screen and its change rectangles):
#             the widgets and shell/sizes.h, one way only (no two
#             of their files include each other's header), and no X header
#             (the window is managed at the top, shell/window.*); the
#             change rectangles (widgets/screen_changes.*) promise no
#             drawing.
#   pure      the readers and writers of the files, the board, the start
#             scale: shell/sizes.h and each other.
#   solver    solver/, the solver: a pure part that stands on its own, so
#             only its own files, shell/sizes.h, the board's rules
#             (puzzle/board.h) and the durable writer
#             (savegame/durable_file.h, for its cached tables).
#   sizes     shell/sizes.h: nothing.
#
# Across the floors, the files that promise no drawing (the pure parts,
# sizes.h, layout.h, and the headers of the state table, the key table, the
# menu's table and the press targets) include no GL, GLU, GLUT, GLX or X header, and of the
# game's files only others that promise the same.
#
# Prints one line per include that points the wrong way (and per file that
# stands on no floor) and fails when there is one.
#
#   sh scripts/check-layout.sh [SOURCE_ROOT]     (default: src beside this script)
set -u

root=${1:-$(dirname "$0")/../src}
cd "$root" || exit 2

# The pure parts, by their sources and headers (no suffix).
PURE="picture/picture_file picture/name_glyphs puzzle/blank_part puzzle/board puzzle/history puzzle/assist_plan puzzle/glide_plan savegame/puzzle_file savegame/durable_file savegame/settings_folder savegame/settings_file savegame/best_counts shell/start_scale"

is_pure() {
  is_solver "$1" && return 0
  stem=${1%.*}
  for p in $PURE; do
    [ "$stem" = "$p" ] && return 0
  done
  return 1
}

is_solver() {
  case $1 in
    solver/*) return 0 ;;
  esac
  return 1
}

is_top() {
  case $1 in
    shell/main.cpp | shell/window.* | shell/mouse.* | shell/controller.* | shell/press_target.h | shell/modes.* | shell/keys.* | shell/key_table.* | shell/menu_table.* | shell/menu_input.*) return 0 ;;
  esac
  return 1
}

is_feature() {
  case $1 in
    picture/* | puzzle/* | savegame/*) is_pure "$1" && return 1 || return 0 ;;
  esac
  return 1
}

is_bottom() {
  case $1 in
    shell/layout.h | shell/shell.h | shell/globals.cpp | shell/main_screen.* | shell/help_panel.* | shell/keys_card.* | shell/menu.*) return 0 ;;
  esac
  return 1
}

is_widget() {
  case $1 in
    widgets/*) return 0 ;;
  esac
  return 1
}

# The files that promise no drawing.
is_no_gl() {
  is_pure "$1" && return 0
  case $1 in
    shell/sizes.h | shell/layout.h | shell/modes.h | shell/key_table.h | shell/menu_table.h | shell/press_target.h) return 0 ;;
    widgets/screen_changes.*) return 0 ;;
  esac
  return 1
}

failures=0
fail() {
  echo "check-layout: $1 includes \"$2\": $3"
  failures=$((failures + 1))
}

# The headers of the system and the libraries that draw or reach the window.
GL_HEADER='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(GL|X11)/'

for file in $(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | LC_ALL=C sort); do
  folder=${file%%/*}
  if [ "$file" = shell/sizes.h ]; then
    floor=sizes
  elif is_solver "$file"; then
    floor=solver
  elif is_pure "$file"; then
    floor=pure
  elif is_widget "$file"; then
    floor=widgets
  elif is_bottom "$file"; then
    floor=bottom
  elif is_feature "$file"; then
    floor=feature
  elif is_top "$file"; then
    floor=top
  else
    echo "check-layout: $file stands on no floor: name it in scripts/check-layout.sh"
    failures=$((failures + 1))
    continue
  fi

  # Quoted includes name the game's own files; angle brackets name the
  # system's and the libraries'.
  for included in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
    inc_folder=${included%%/*}
    case $floor in
      sizes)
        fail "$file" "$included" "sizes.h includes nothing" ;;
      solver)
        is_solver "$included" || [ "$included" = shell/sizes.h ] ||
          [ "$included" = savegame/durable_file.h ] || [ "$included" = puzzle/board.h ] ||
          fail "$file" "$included" "the solver includes only its own files, sizes.h, the board's rules and the durable writer" ;;
      pure)
        is_pure "$included" || [ "$included" = shell/sizes.h ] ||
          fail "$file" "$included" "a pure part includes only sizes.h and the pure parts" ;;
      widgets)
        is_widget "$included" || [ "$included" = shell/sizes.h ] ||
          fail "$file" "$included" "the widgets include only the widgets and sizes.h"
        own=${file%.*}
        other=${included%.*}
        if is_widget "$included" && [ "$own" != "$other" ] &&
          grep -Eqs "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$own\.h\"" "$other.h" "$other.cpp"; then
          fail "$file" "$included" "two widgets include each other: one way only"
        fi ;;
      bottom)
        is_bottom "$included" || is_widget "$included" || is_pure "$included" ||
          [ "$included" = shell/sizes.h ] ||
          fail "$file" "$included" "the bottom includes only the bottom, the widgets and the pure parts" ;;
      feature)
        if is_top "$included"; then
          fail "$file" "$included" "no feature includes the top (the window, the controller, the keyboard, the state table)"
        elif ! is_bottom "$included" && ! is_pure "$included" && ! is_widget "$included" &&
          [ "$included" != shell/sizes.h ] && [ "$inc_folder" != "$folder" ]; then
          fail "$file" "$included" "no feature includes another feature's drawing header"
        fi ;;
      top) ;;  # the top may include anything below it
    esac
    # (The pure parts, the solver and sizes.h have a narrower rule of their own.)
    if [ "$floor" != pure ] && [ "$floor" != solver ] && [ "$floor" != sizes ] && is_no_gl "$file" && ! is_no_gl "$included"; then
      fail "$file" "$included" "a file that promises no drawing includes only files that promise the same"
    fi
  done

  if is_no_gl "$file" && grep -Eq "$GL_HEADER" "$file"; then
    echo "check-layout: $file includes a GL or X header: it promises no drawing"
    failures=$((failures + 1))
  fi
  if [ "$floor" = widgets ] && grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<X11/' "$file"; then
    echo "check-layout: $file includes an X header: the window is managed at the top"
    failures=$((failures + 1))
  fi
  if [ "$floor" = bottom ] && grep -Eq '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(X11/|GL/glx\.h)' "$file"; then
    echo "check-layout: $file includes an X or GLX header: the bottom opens no window"
    failures=$((failures + 1))
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "check-layout: $failures include(s) point the wrong way (README.md, \"How the code is laid out\")"
  exit 1
fi
echo "check-layout: every include points down"
