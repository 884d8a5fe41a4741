#!/bin/sh
# Checks what the Debian package holds and says of itself:
#
#   check-package-files.sh OUT_DIR MAKE_PICTURES INSTALLED_FILES...
#
# OUT_DIR holds the package that build-package.sh made. Its files must be
# exactly those listed in the INSTALLED_FILES lists, under /usr, and the sample
# pictures that MAKE_PICTURES writes into an empty folder; its control data
# must name the package, its section, maintainer and description, and the
# libraries that dpkg-shlibdeps found.
set -eu

out=$1
make_pictures=$2
shift 2
lists=$*

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "check-package-files: $*" >&2
  failures=$((failures + 1))
}

set -- "$out"/*.deb
deb=$1
[ -f "$deb" ] || { echo "check-package-files: no package in $out" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }

# The name is tilora_<version>_<architecture>.deb.
[ "${deb##*/}" = "tilora_$(field Version)_$(field Architecture).deb" ] ||
  fail "${deb##*/} is not named after the package's version and architecture"
[ "$(field Package)" = tilora ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
case $(field Maintainer) in
  *" <"*@*">") ;;
  *) fail "Maintainer is not a name and an address: $(field Maintainer)" ;;
esac
[ "$(field Description | wc -l)" -gt 3 ] || fail "the description has no body"
libraries="libc6 libstdc++6 libglut libglu1"
# shellcheck disable=SC2086
grep -hqx 'games/tilora-import' $lists && libraries="$libraries libvips42"
for library in $libraries; do
  field Depends | grep -q "$library" || fail "Depends names no $library: $(field Depends)"
done

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root

# The sample pictures are the ones make_pictures writes. It leaves pictures
# that are there already, so it is given the packaged ones and writes only
# those the package lacks.
mkdir "$scratch/fresh"
cp "$root"/usr/share/games/tilora/pictures/* "$scratch/fresh/" 2>/dev/null || true
"$make_pictures" "$scratch/fresh" || fail "make_pictures failed"

# The files, exactly.
{
  # shellcheck disable=SC2086
  grep -hv '^#' $lists | sed 's|^|/usr/|'
  find "$scratch/fresh" -type f | sed 's|.*/|/usr/share/games/tilora/pictures/|'
} | sort >"$scratch/expected"
(cd "$scratch/root" && find . ! -type d) | sed 's|^\.||' | sort >"$scratch/packaged"
if ! cmp -s "$scratch/expected" "$scratch/packaged"; then
  fail "the packaged files differ from the expected ones:"
  diff "$scratch/expected" "$scratch/packaged" >&2 || true
fi
for picture in "$root"/usr/share/games/tilora/pictures/*; do
  head -c 2 "$picture" | grep -qx 'P[56]' || fail "$picture is not a P5 or P6 picture"
done

# The programs are executable by everyone.
for program in "$root"/usr/games/*; do
  [ "$(stat -c %a "$program")" = 755 ] || fail "${program#"$root"/} is not mode 755"
done

# The menu entry runs the packaged launcher and shows the packaged icon.
entry=$(find "$root/usr/share/applications" -name '*.desktop')
exec_command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/games/$exec_command" ] || fail "Exec=$exec_command is not a program in /usr/games"
[ "$exec_command" = tilora-launcher ] || fail "Exec runs $exec_command, not the launcher"
icon=$(sed -n 's/^Icon=//p' "$entry")
icons=$(find "$root/usr/share/icons/hicolor" -name "$icon.png" | wc -l)
[ "$icons" -ge 4 ] || fail "Icon=$icon: $icons sizes in the package"
# Each icon is a square PNG of the size its folder names.
for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
  size=${png%/apps/*}
  size=${size##*/}
  file -b "$png" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," ||
    fail "$png: $(file -b "$png")"
done

# The manual pages render without a warning.
for page in "$root"/usr/share/man/man6/*.6.gz; do
  name=${page##*/}
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff failed on ${name%.gz}"
  [ -z "$warnings" ] || fail "${name%.gz}: $warnings"
done

[ "$failures" -eq 0 ] || exit 1
echo "check-package-files: ${deb##*/} holds $(wc -l <"$scratch/packaged") files as expected"
