#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks `cmake --install`: installs a built tree into a scratch prefix and
# compares the files with what must be there, nothing missing, nothing more.
#
#   scripts/check-install.sh BUILD_DIR MAKE_PICTURES
#
# MAKE_PICTURES is the sample picture tool of the build; the installed
# pictures must be exactly the ones it writes into an empty folder. The
# other files are listed in desktop/installed-files.txt, and in
# import/installed-files.txt when the build has the photo importer.
set -eu

build=$1
make_pictures=$2
root=$(cd "$(dirname "$0")/.." && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }

"$make_pictures" "$scratch/fresh" || fail "make_pictures failed"
lists=$root/desktop/installed-files.txt
[ -x "$build/tilora-import" ] && lists="$lists $root/import/installed-files.txt"
{
  # shellcheck disable=SC2086
  grep -hv '^#' $lists
  find "$scratch/fresh" -type f | sed 's|.*/|share/games/tilora/pictures/|'
} | sort >"$scratch/expected"
(cd "$prefix" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$scratch/installed"

if ! cmp -s "$scratch/expected" "$scratch/installed"; then
  echo "check-install: the installed files differ from the expected ones:" >&2
  diff "$scratch/expected" "$scratch/installed" >&2 || true
  exit 1
fi

[ -x "$prefix/games/tilora" ] || fail "games/tilora is not executable"
[ -x "$prefix/games/tilora-launcher" ] || fail "games/tilora-launcher is not executable"
for picture in "$prefix"/share/games/tilora/pictures/*; do
  head -c 2 "$picture" | grep -qx 'P[56]' || fail "$picture is not a P5 or P6 picture"
done

# The manual pages render without a warning, where groff is at hand.
if command -v groff >/dev/null 2>&1; then
  for page in "$prefix"/share/man/man6/*.6.gz; do
    name=${page##*/}
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff failed on ${name%.gz}"
    [ -z "$warnings" ] || fail "${name%.gz}: $warnings"
  done
fi

echo "check-install: $(wc -l <"$scratch/installed") files installed as expected"
