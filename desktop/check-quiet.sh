#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a checker and fails when it fails or has anything to say, warnings
# and hints included:  check-quiet.sh COMMAND ARG...
out=$("$@" 2>&1)
status=$?
[ -z "$out" ] || printf '%s\n' "$out"
if [ "$status" -ne 0 ] || [ -n "$out" ]; then
  echo "check-quiet: '$*' did not pass cleanly (status $status)" >&2
  exit 1
fi
echo "check-quiet: '$*' passed"
