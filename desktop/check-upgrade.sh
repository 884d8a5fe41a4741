#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the upgrade from the single tilora package of 7.0, which held the
# importer, to the packages of this build, in a clean Debian system: a
# minimal Debian 12 made by debootstrap, into which apt installs the old
# package, and then both new ones together. Afterwards dpkg must be content
# (no half-installed package, every file owned once), the importer must
# belong to tilora-import, and both programs must work: the launcher
# imports a photo dropped into the picture folder, and the game it starts
# opens its window on the X display in DISPLAY (the chroot reaches it
# through /tmp/.X11-unix), shows its main screen and ends on Exit.
#
#   check-upgrade.sh OLD_DEB NEW_DIR
#
# OLD_DEB is tilora_7.0_<arch>.deb, built from the sources before the
# importer had a package of its own (commit fea6254, the parent of the one
# that split it off):
#
#   mkdir /tmp/old && git archive fea6254 | tar -x -C /tmp/old && make -C /tmp/old deb
#
# NEW_DIR holds the packages of
# build-package.sh (make deb puts them in the top folder). Needs root, the
# network to reach Debian's mirror (TILORA_MIRROR), debootstrap, xdotool
# and ImageMagick. The debootstrapped system is kept in TILORA_CHROOT_BASE
# (default /var/tmp/tilora-upgrade-base) and copied afresh for every run.
set -eu

old_deb=$1
new_dir=$2
mirror=${TILORA_MIRROR:-http://deb.debian.org/debian}
base=${TILORA_CHROOT_BASE:-/var/tmp/tilora-upgrade-base}
here=$(cd "$(dirname "$0")" && pwd)
started=$(date +%s)

say() { echo "check-upgrade: $*"; }

[ "$(id -u)" -eq 0 ] || { echo "check-upgrade: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
for tool in debootstrap xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "check-upgrade: needs $tool" >&2; exit 2; }
done
[ -f "$old_deb" ] || { echo "check-upgrade: no old package $old_deb" >&2; exit 2; }
set -- "$new_dir"/tilora_*.deb
game_deb=$1
set -- "$new_dir"/tilora-import_*.deb
import_deb=$1
[ -f "$game_deb" ] && [ -f "$import_deb" ] ||
  { echo "check-upgrade: no packages tilora and tilora-import in $new_dir" >&2; exit 2; }

# shellcheck source=../scripts/game-session.sh
. "$here/../scripts/game-session.sh"
game_session_begin tilora-upgrade
root=$scratch/root
mounted=""

fail() {
  echo "check-upgrade: $*" >&2
  [ ! -s "$scratch/log" ] || { echo "the last step wrote:" >&2; tail -n 30 "$scratch/log" >&2; }
  exit 1
}

# Unmounts what was mounted into the root before the scratch folder goes;
# the removal stays on the scratch folder's file system whatever happens.
end_session() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  for point in $mounted; do umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true; done
  rm -rf --one-file-system "$scratch"
}
trap end_session EXIT

# --- A minimal Debian 12, debootstrapped once and copied for every run.
if [ ! -x "$base/usr/bin/apt-get" ]; then
  say "debootstrap of bookworm from $mirror into $base"
  rm -rf --one-file-system "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$scratch/log" 2>&1 ||
    fail "debootstrap failed"
fi
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for point in proc dev tmp/.X11-unix; do
  mkdir -p "$root/$point"
  case $point in
    proc) mount -t proc proc "$root/proc" ;;
    *) mount --bind "/$point" "$root/$point" ;;
  esac
  mounted="$root/$point $mounted"
done
mkdir -p "$root/tmp/debs"
cp "$old_deb" "$game_deb" "$import_deb" "$root/tmp/debs/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C "$@"; }
apt_install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" \
    >"$scratch/log" 2>&1
}

in_root apt-get update >"$scratch/log" 2>&1 || fail "apt-get update failed in the chroot"

# --- The old package: the game and the importer in one.
apt_install "/tmp/debs/${old_deb##*/}" || fail "apt could not install ${old_deb##*/}"
[ "$(in_root dpkg-query -W -f '${Version}' tilora)" = 7.0 ] || fail "the old tilora is not 7.0"
in_root dpkg -S /usr/games/tilora-import 2>/dev/null | grep -q '^tilora:' ||
  fail "the old package does not hold the importer"
say "installed ${old_deb##*/}, which holds /usr/games/tilora-import"

# --- Both new packages at once, as a player upgrades.
apt_install "/tmp/debs/${game_deb##*/}" "/tmp/debs/${import_deb##*/}" ||
  fail "apt could not upgrade to ${game_deb##*/} and ${import_deb##*/}"
! grep -q 'trying to overwrite\|dpkg: error\|dpkg: warning' "$scratch/log" || fail "dpkg complained"
for package in tilora tilora-import; do
  version=$(in_root dpkg-query -W -f '${Version} ${db:Status-Abbrev}' "$package")
  [ "$version" = "7.0-2 ii " ] || fail "$package is '$version' after the upgrade"
done
in_root dpkg -S /usr/games/tilora-import >"$scratch/log" 2>&1 || fail "no package owns the importer"
[ "$(cat "$scratch/log")" = "tilora-import: /usr/games/tilora-import" ] ||
  fail "the importer belongs to $(cat "$scratch/log")"
[ -z "$(in_root dpkg --audit 2>&1)" ] || fail "dpkg --audit: $(in_root dpkg --audit 2>&1)"
in_root apt-get check >"$scratch/log" 2>&1 || fail "apt-get check failed"
say "upgraded to ${game_deb##*/} and ${import_deb##*/} with apt; dpkg --audit and apt-get check are content"

# --- The importer: the launcher hands it a photo dropped into the picture
# folder (made on the first start, with the game replaced by true).
in_root env TILORA_GAME=/bin/true /usr/games/tilora-launcher >"$scratch/log" 2>&1 ||
  fail "the first start of the launcher failed"
folder=$root/root/Pictures/Tilora
[ -d "$folder" ] || fail "the launcher made no picture folder"
convert -size 1600x1200 gradient:orange-navy "$folder/Summer holiday 2024 - 001.jpg"

# --- The game: started by the launcher, on this display.
(exec chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LC_ALL=C DISPLAY="$DISPLAY" \
  /usr/games/tilora-launcher >"$scratch/game.log" 2>&1) &
game_pid=$!
game_window
picture=$folder/Summer-hol-001.ppm
[ -f "$picture" ] || fail "the photo was not imported: $(ls "$folder" | tr '\n' ' ')"
[ "$(head -c 15 "$picture" | tr '\n' ' ')" = "P6 520 425 255 " ] || fail "the picture is no 520 x 425 P6"
eval "$(xdotool getwindowgeometry --shell "$wid")"
pixel() {
  import -silent -window root -crop "1x1+$((X + $1))+$((Y + $2))" +repage -depth 8 txt:- |
    sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
exit_face() { [ "$(pixel 55 240)" = 255,128,128 ]; }
wait_until exit_face
xdotool mousemove --window "$wid" 55 240 click 1
game_ends_well
say "the launcher imported the photo as ${picture##*/}; the game showed its main screen and ended on Exit"
say "done in $(($(date +%s) - started)) s"
