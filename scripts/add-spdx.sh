#!/bin/sh
# Puts "SPDX-License-Identifier: MIT" at the top of each of Tilora's own
# source files that lacks it, as a comment of the file's language: the first
# line of C++ files, after the "#!" line of scripts. With --check it changes
# nothing and lists the files that lack it (status 1 if any).
#
#   scripts/add-spdx.sh [--check]
#
# Source files: the C++ sources and headers, the shell scripts, the CMake
# and make files and the launcher's template, as git lists them. Test data
# (fuzz corpora, expected outputs) and documents are left alone.
set -eu

cd "$(dirname "$0")/.."
tag="SPDX-License-Identifier: MIT"
check=no
case ${1:-} in
  "") ;;
  --check) check=yes ;;
  *) echo "usage: scripts/add-spdx.sh [--check]" >&2; exit 2 ;;
esac

missing=0
git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.cmake' '*CMakeLists.txt' Makefile .ci/run \
  desktop/tilora-launcher.in | tr '\0' '\n' >"${TMPDIR:-/tmp}/tilora-spdx.$$"
trap 'rm -f "${TMPDIR:-/tmp}/tilora-spdx.$$"' EXIT
while IFS= read -r file; do
  [ -f "$file" ] || continue
  head -n 3 "$file" | grep -q "$tag" && continue
  if [ "$check" = yes ]; then
    echo "no licence line: $file"
    missing=$((missing + 1))
    continue
  fi
  case $file in
    *.cpp | *.h) line="// $tag" ;;
    *) line="# $tag" ;;
  esac
  mode=$(stat -c %a "$file")
  if head -n 1 "$file" | grep -q '^#!'; then
    { head -n 1 "$file"; echo "$line"; tail -n +2 "$file"; } >"$file.spdx"
  else
    { echo "$line"; cat "$file"; } >"$file.spdx"
  fi
  chmod "$mode" "$file.spdx"
  mv "$file.spdx" "$file"
done <"${TMPDIR:-/tmp}/tilora-spdx.$$"

if [ "$check" = yes ]; then
  [ "$missing" -eq 0 ] || { echo "add-spdx: $missing files without \"$tag\"" >&2; exit 1; }
  echo "add-spdx: every source file says \"$tag\""
fi
