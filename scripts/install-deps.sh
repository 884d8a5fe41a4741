#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages Tilora needs; does nothing when all of them
# are present.
#
#   sh scripts/install-deps.sh          what building and playing need (make run)
#   sh scripts/install-deps.sh --test   that, and what the tests, the checks
#                                       and the Debian package need
#                                       (make test, make deb, ...)
set -eu

# Building and playing.
BUILD_PACKAGES="
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri libx11-dev
  libpng-dev
"

# Testing, benchmarking, fuzzing and packaging.
TEST_PACKAGES="
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick libxtst-dev openbox
  clang libclang-rt-14-dev clang-format
  dpkg-dev file lintian desktop-file-utils appstream xdg-user-dirs groff-base
  libvips-dev
"

case ${1:-} in
  "") PACKAGES=$BUILD_PACKAGES ;;
  --test) PACKAGES="$BUILD_PACKAGES $TEST_PACKAGES" ;;
  *)
    echo "usage: sh scripts/install-deps.sh [--test]" >&2
    exit 2
    ;;
esac

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
