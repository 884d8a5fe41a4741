#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs lintian on each package that build-package.sh made into OUT_DIR; an
# error or a warning fails, notes are shown:  check-lintian.sh OUT_DIR
set -eu

set -- "$1"/*.deb
[ -f "$1" ] || { echo "check-lintian: no package in ${1%/*}" >&2; exit 1; }
failed=""
for deb in "$@"; do
  status=0
  lintian --fail-on error,warning --display-info --allow-root "$deb" || status=$?
  [ "$status" -eq 0 ] || failed="$failed ${deb##*/}"
done
[ -z "$failed" ] || { echo "check-lintian: lintian found errors or warnings in$failed" >&2; exit 1; }
for deb in "$@"; do echo "check-lintian: no errors or warnings in ${deb##*/}"; done
