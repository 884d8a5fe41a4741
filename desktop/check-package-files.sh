#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks what the Debian packages hold and say of themselves:
#
#   check-package-files.sh OUT_DIR MAKE_PICTURES GAME_FILES [IMPORT_FILES]
#
# OUT_DIR holds the packages that build-package.sh made: tilora, and
# tilora-import when IMPORT_FILES is given. The files of tilora must be
# exactly those listed in GAME_FILES, under /usr, and the sample pictures
# that MAKE_PICTURES writes into an empty folder; those of tilora-import
# exactly those in IMPORT_FILES. Their control data must name the package,
# its version TILORA_PACKAGE_VERSION (the game's version and the packaging's
# revision), its section, the maintainer TILORA_MAINTAINER (by default one
# under .invalid naming the project only) and description, the libraries
# that dpkg-shlibdeps found (libvips for tilora-import only), the homepage
# TILORA_WEB_URL (none when it is empty), and tilora must recommend
# tilora-import. Neither has maintainer scripts. Both carry the licence of
# LICENSE in Debian's copyright format.
set -eu

out=$1
make_pictures=$2
game_list=$3
import_list=${4:-}
web_url=${TILORA_WEB_URL:-}
version=${TILORA_PACKAGE_VERSION:-7.0-2}
maintainer=${TILORA_MAINTAINER:-Tilora <tilora@tilora.invalid>}
licence=$(cd "$(dirname "$0")/.." && pwd)/LICENSE

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
  echo "check-package-files: $*" >&2
  failures=$((failures + 1))
}

expected_packages="tilora"
[ -z "$import_list" ] || expected_packages="tilora tilora-import"
(cd "$out" && ls -- *.deb 2>/dev/null | sed 's/_.*//') | sort >"$scratch/made"
echo "$expected_packages" | tr ' ' '\n' | sort >"$scratch/expected-packages"
cmp -s "$scratch/made" "$scratch/expected-packages" ||
  fail "made the packages $(tr '\n' ' ' <"$scratch/made"), not $expected_packages"

# The Depends field of package $1, one name a line.
depends_of() { dpkg-deb -f "$out/$1"_*.deb Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }

# The control data that every package shares: $1 is the package's name.
check_control() {
  deb=$(ls "$out/$1"_*.deb)
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "${deb##*/}" = "$1_$(field Version)_$(field Architecture).deb" ] ||
    fail "${deb##*/} is not named after the package's version and architecture"
  [ "$(field Package)" = "$1" ] || fail "$1: Package: $(field Package)"
  [ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "$1: Architecture: $(field Architecture)"
  [ "$(field Section)" = games ] || fail "$1: Section: $(field Section)"
  [ "$(field Priority)" = optional ] || fail "$1: Priority: $(field Priority)"
  case $(field Maintainer) in
    *" <"*@*">") ;;
    *) fail "$1: Maintainer is not a name and an address: $(field Maintainer)" ;;
  esac
  [ "$(field Maintainer)" = "$maintainer" ] || fail "$1: Maintainer: $(field Maintainer)"
  # An address made up for the project is one that can reach no one.
  case $(field Maintainer) in
    *"@tilora.invalid>") [ "$(field Maintainer)" = "Tilora <tilora@tilora.invalid>" ] ||
      fail "$1: a made-up Maintainer names more than the project: $(field Maintainer)" ;;
    *.example">" | *.test">" | *.localhost">") fail "$1: Maintainer: $(field Maintainer)" ;;
  esac
  [ "$(field Version)" = "$version" ] || fail "$1: Version: $(field Version), not $version"
  [ "$(field Description | wc -l)" -gt 3 ] || fail "$1: the description has no body"
  [ "$(field Homepage)" = "$web_url" ] ||
    fail "$1: Homepage: '$(field Homepage)', the web home is '$web_url'"
  for library in libc6 libstdc++6; do
    depends_of "$1" | grep -qx "$library" || fail "$1: Depends names no $library: $(field Depends)"
  done
}

# --- tilora: the game's libraries, Mesa's software renderer, no libvips;
# the importer and xdg-user-dirs recommended.
check_control tilora
for library in libglut libglu1 libgl1-mesa-dri; do
  depends_of tilora | grep -q "^$library" ||
    fail "tilora: Depends names no $library: $(dpkg-deb -f "$out"/tilora_*.deb Depends)"
done
for field in Pre-Depends Depends; do
  ! dpkg-deb -f "$out"/tilora_*.deb "$field" | grep -q vips ||
    fail "tilora: $field names libvips: $(dpkg-deb -f "$out"/tilora_*.deb "$field")"
done
recommends=$(dpkg-deb -f "$out"/tilora_*.deb Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in $expected_packages xdg-user-dirs; do
  [ "$package" = tilora ] || echo "$recommends" | grep -qx "$package" ||
    fail "tilora: Recommends names no $package: $recommends"
done

# --- tilora-import: libvips from dpkg-shlibdeps, nothing of the game's;
# built from tilora's source, taking over the importer's files from the
# tilora packages before this revision, which held them, and breaking
# them, so that apt upgrades tilora with it.
if [ -n "$import_list" ]; then
  check_control tilora-import
  depends_of tilora-import | grep -qx libvips42 ||
    fail "tilora-import: Depends names no libvips42"
  ! depends_of tilora-import | grep -q 'glut\|glu1\|mesa' ||
    fail "tilora-import: Depends names the game's libraries: $(depends_of tilora-import | tr '\n' ' ')"
  [ "$(dpkg-deb -f "$out"/tilora-import_*.deb Source)" = tilora ] ||
    fail "tilora-import: Source: $(dpkg-deb -f "$out"/tilora-import_*.deb Source)"
  for relation in Breaks Replaces; do
    [ "$(dpkg-deb -f "$out"/tilora-import_*.deb "$relation")" = "tilora (<< $version)" ] ||
      fail "tilora-import: $relation: $(dpkg-deb -f "$out"/tilora-import_*.deb "$relation")"
  done
fi

# No file is listed for both packages.
grep -hv '^#' "$game_list" | sort >"$scratch/game-list"
if [ -n "$import_list" ]; then
  grep -hv '^#' "$import_list" | sort >"$scratch/import-list"
  [ -z "$(comm -12 "$scratch/game-list" "$scratch/import-list")" ] ||
    fail "listed in both packages: $(comm -12 "$scratch/game-list" "$scratch/import-list")"
fi

# The licence text of LICENSE, from its first paragraph on, and that of the
# Expat licence in a copyright file in Debian's format ("." for blank lines).
sed -n '/^Permission/,$p' "$licence" >"$scratch/licence"
copyright_licence() {
  awk -v RS= '/^License: Expat\n/ { print }' "$1" | sed '1d; s/^ //; s/^\.$//'
}

# --- No maintainer scripts: installing, upgrading and removing the
# packages run nothing, so nothing outside their own files (a player's
# picture folder above all) is touched.
for package in $expected_packages; do
  scripts=$(dpkg-deb --ctrl-tarfile "$out/$package"_*.deb | tar -t | sed 's|^\./||' |
    grep -vx 'control\|md5sums\|' | tr '\n' ' ')
  [ -z "$scripts" ] || fail "$package: the control archive holds more than control and md5sums: $scripts"
done

# --- The files of each package, exactly.
for package in $expected_packages; do
  mkdir "$scratch/$package"
  dpkg-deb -x "$out/$package"_*.deb "$scratch/$package"
  (cd "$scratch/$package" && find . ! -type d) | sed 's|^\.||' | sort >"$scratch/$package.packaged"
  if [ "$package" = tilora ]; then list=$scratch/game-list; else list=$scratch/import-list; fi
  sed 's|^|/usr/|' "$list" >"$scratch/$package.expected"
  if [ "$package" = tilora ]; then
    # The sample pictures are the ones make_pictures writes. It leaves
    # pictures that are there already, so it is given the packaged ones
    # and writes only those the package lacks.
    mkdir "$scratch/fresh"
    cp "$scratch/tilora"/usr/share/games/tilora/pictures/* "$scratch/fresh/" 2>/dev/null || true
    "$make_pictures" "$scratch/fresh" || fail "make_pictures failed"
    find "$scratch/fresh" -type f | sed 's|.*/|/usr/share/games/tilora/pictures/|' >>"$scratch/$package.expected"
  fi
  sort -o "$scratch/$package.expected" "$scratch/$package.expected"
  if ! cmp -s "$scratch/$package.expected" "$scratch/$package.packaged"; then
    fail "the files of $package differ from the expected ones:"
    diff "$scratch/$package.expected" "$scratch/$package.packaged" >&2 || true
  fi

  # The copyright file: Debian's machine-readable format, the whole of
  # Tilora under the Expat licence, with the text of LICENSE.
  copyright=$scratch/$package/usr/share/doc/$package/copyright
  if [ -f "$copyright" ]; then
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
      fail "$package: the copyright file is not in Debian's format"
    sed -n '/^Files: \*$/,/^$/p' "$copyright" | grep -qx 'License: Expat' ||
      fail "$package: the copyright file does not put every file under the Expat licence"
    copyright_licence "$copyright" | cmp -s - "$scratch/licence" ||
      fail "$package: the copyright file's Expat text differs from LICENSE"
  fi

  # The programs are executable by everyone; the manual pages render
  # without a warning.
  for program in "$scratch/$package"/usr/games/*; do
    [ "$(stat -c %a "$program")" = 755 ] || fail "${program#"$scratch/$package"/} is not mode 755"
  done
  for page in "$scratch/$package"/usr/share/man/man6/*.6.gz; do
    name=${page##*/}
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff failed on ${name%.gz}"
    [ -z "$warnings" ] || fail "${name%.gz}: $warnings"
  done
done

root=$scratch/tilora
for picture in "$root"/usr/share/games/tilora/pictures/*; do
  head -c 2 "$picture" | grep -qx 'P[56]' || fail "$picture is not a P5 or P6 picture"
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

[ "$failures" -eq 0 ] || exit 1
for package in $expected_packages; do
  echo "check-package-files: $(ls "$out/$package"_*.deb | sed 's|.*/||') holds $(wc -l <"$scratch/$package.packaged") files as expected"
done
