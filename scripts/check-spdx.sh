#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that every source file of the project says its licence in one line,
# "SPDX-License-Identifier: MIT", as its first line (after the "#!" line of a
# script), in the comment syntax of its kind. Data files (pictures, fuzz
# corpora, the menu entry, the AppStream data, file lists) carry none.
# Add the missing lines with: sh scripts/check-spdx.sh --fix
set -u
cd "$(dirname "$0")/.." || exit 2

TAG="SPDX-License-Identifier: MIT"

# The line a file of this name begins with, or nothing for a data file.
spdx_line() {
  case $1 in
    *.cpp | *.h) echo "// $TAG" ;;
    *.6) echo ".\\\" $TAG" ;;
    *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | Makefile | .ci/run | *.supp | \
      desktop/tilora-launcher.in | .clang-format | .gitignore) echo "# $TAG" ;;
    *) ;;
  esac
}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi

fix=0
[ "${1:-}" = --fix ] && fix=1
missing=0
for f in $files; do
  [ -f "$f" ] || continue
  line=$(spdx_line "$f")
  [ -n "$line" ] || continue
  first=$(head -n 1 "$f")
  case $first in
    "#!"*) want_at=2 ;;
    *) want_at=1 ;;
  esac
  if [ "$(sed -n "${want_at}p" "$f")" = "$line" ]; then
    continue
  fi
  if [ "$fix" -eq 1 ]; then
    tmp=$(mktemp)
    if [ "$want_at" -eq 2 ]; then
      { head -n 1 "$f"; echo "$line"; tail -n +2 "$f"; } >"$tmp"
    else
      { echo "$line"; cat "$f"; } >"$tmp"
    fi
    cat "$tmp" >"$f" && rm -f "$tmp"
    echo "check-spdx: added to $f"
  else
    echo "check-spdx: $f: line $want_at is not \"$line\""
    missing=$((missing + 1))
  fi
done

if [ "$missing" -ne 0 ]; then
  echo "check-spdx: $missing file(s) without the licence line (sh scripts/check-spdx.sh --fix)"
  exit 1
fi
[ "$fix" -eq 1 ] || echo "check-spdx: every source file says its licence"
