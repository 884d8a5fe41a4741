#!/bin/sh
# SPDX-License-Identifier: MIT
# What `apt install ./PACKAGE.deb...` brings onto a minimal Debian 12: the
# packages it would install besides the given ones, and their size.
#
#   scripts/install-size.sh DEB...
#
# The minimal system is debootstrap's minbase: the packages of priority
# required and the essential ones, with what they depend on, as apt works it
# out from an empty system (no recommends). Its package list is handed to
# apt as the installed packages (a dpkg status file of its own), and apt
# simulates the install with its defaults, recommends included, as `apt
# install` does (INSTALL_SIZE_RECOMMENDS=no: without them). Only apt's package lists of this machine are read; nothing
# is downloaded or installed. Sizes are Installed-Size and the download
# Size of the packages, in MB of 1000000 bytes, as apt counts them.
set -eu

[ "$#" -gt 0 ] || { echo "usage: scripts/install-size.sh DEB..." >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tilora-install-size.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

apt-cache dumpavail >"$scratch/available"

simulate() {
  status=$1
  shift
  apt-get -s -o Dir::State::status="$status" -o Dir::State::extended_states="$scratch/extended" \
    -o Debug::NoLocking=1 "$@" 2>&1
}

# The minimal system: required and essential packages and their depends.
awk -v RS= '/\nPriority: required/ || /\nEssential: yes/ { sub(/^Package: /, ""); print $1 }' \
  "$scratch/available" >"$scratch/base-names"
: >"$scratch/empty-status"
# shellcheck disable=SC2046
simulate "$scratch/empty-status" -o APT::Install-Recommends=false install $(cat "$scratch/base-names") |
  sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1 \2/p' >"$scratch/base"
[ -s "$scratch/base" ] || { echo "install-size: apt worked out no minimal system" >&2; exit 1; }

# Those packages as installed, in a dpkg status file.
awk -v ORS='\n\n' 'NR == FNR { want[$1 " " $2] = 1; next }
  {
    name = ""; version = ""
    n = split($0, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] ~ /^Package: /) name = substr(lines[i], 10)
      if (lines[i] ~ /^Version: /) version = substr(lines[i], 10)
    }
    if ((name " " version) in want) print "Status: install ok installed\n" $0
  }' "$scratch/base" RS= "$scratch/available" >"$scratch/status"

recommends=true
[ "${INSTALL_SIZE_RECOMMENDS:-yes}" = yes ] || recommends=false
simulate "$scratch/status" -o APT::Install-Recommends=$recommends install "$@" >"$scratch/plan" || { cat "$scratch/plan" >&2; exit 1; }
own=""
for deb in "$@"; do own="$own $(dpkg-deb -f "$deb" Package)"; done
sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*/\1 \2/p' "$scratch/plan" |
  awk -v own="$own" 'BEGIN { n = split(own, o, " "); for (i = 1; i <= n; i++) skip[o[i]] = 1 }
    !($1 in skip)' >"$scratch/new"

# Installed-Size (KiB) and Size (bytes) of each new package, then the sums.
awk 'NR == FNR { want[$1 " " $2] = 1; next }
  {
    name = ""; version = ""; kib = 0; bytes = 0
    n = split($0, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (lines[i] ~ /^Package: /) name = substr(lines[i], 10)
      if (lines[i] ~ /^Version: /) version = substr(lines[i], 10)
      if (lines[i] ~ /^Installed-Size: /) kib = substr(lines[i], 17)
      if (lines[i] ~ /^Size: /) bytes = substr(lines[i], 7)
    }
    if ((name " " version) in want) { print name, kib, bytes; delete want[name " " version] }
  }' "$scratch/new" RS= "$scratch/available" >"$scratch/sizes"
own_kib=0
for deb in "$@"; do own_kib=$((own_kib + $(dpkg-deb -f "$deb" Installed-Size))); done

echo "minimal Debian 12: $(wc -l <"$scratch/base") packages"
awk -v own_kib="$own_kib" -v own="$own" -v recommends="$recommends" '
  { kib += $2; bytes += $3; n++ }
  END {
    printf "apt install%s (recommends: %s): %d more packages, %.1f MB to download, %.1f MB installed (%.1f MB with%s)\n",
      own, recommends, n, bytes / 1e6, kib * 1024 / 1e6, (kib + own_kib) * 1024 / 1e6, own
  }' "$scratch/sizes"
[ "$(wc -l <"$scratch/sizes")" -eq "$(wc -l <"$scratch/new")" ] ||
  echo "install-size: sizes of $(($(wc -l <"$scratch/new") - $(wc -l <"$scratch/sizes"))) packages not found" >&2
if [ -n "${INSTALL_SIZE_LIST:-}" ]; then sort -k2 -n -r "$scratch/sizes"; fi
