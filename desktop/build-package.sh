#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages of a build folder with CPack, into a folder of
# their own that holds nothing else afterwards: tilora_<version>_<arch>.deb,
# and tilora-import_<version>_<arch>.deb when the build has the importer.
#
#   build-package.sh BUILD_DIR OUT_DIR
set -eu

build=$1
out=$2

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 || {
  cat "$out/cpack.log" >&2
  echo "build-package: cpack failed" >&2
  exit 1
}
set -- "$out"/cpack/*.deb
[ -f "$1" ] && [ -f "$out/cpack/${1##*/}" ] && ls "$out"/cpack/tilora_*.deb >/dev/null 2>&1 || {
  cat "$out/cpack.log" >&2
  echo "build-package: cpack made no tilora package: $*" >&2
  exit 1
}
for deb in "$@"; do
  mv "$deb" "$out/"
  echo "build-package: $out/${deb##*/}"
done
rm -rf "$out/cpack"
