#!/bin/sh
# Builds the Debian package of a build folder with CPack, into a folder of
# its own that holds nothing else afterwards:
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
[ "$#" -eq 1 ] && [ -f "$1" ] || {
  cat "$out/cpack.log" >&2
  echo "build-package: cpack made no single .deb: $*" >&2
  exit 1
}
mv "$1" "$out/"
rm -rf "$out/cpack"
echo "build-package: $out/${1##*/}"
