#!/bin/sh
# Runs lintian on the package that build-package.sh made into OUT_DIR; any
# error fails, warnings and notes are shown:  check-lintian.sh OUT_DIR
set -eu

set -- "$1"/*.deb
[ -f "$1" ] || { echo "check-lintian: no package in ${1%/*}" >&2; exit 1; }
status=0
lintian --fail-on error --display-info --allow-root "$1" || status=$?
[ "$status" -eq 0 ] || { echo "check-lintian: lintian found errors in ${1##*/}" >&2; exit 1; }
echo "check-lintian: no errors in ${1##*/}"
