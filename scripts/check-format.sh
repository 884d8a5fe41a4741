#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that every C++ source and header of the project is formatted as
# .clang-format says; prints what differs and fails when anything does.
# Apply the format with: sh scripts/check-format.sh --fix
set -u
cd "$(dirname "$0")/.." || exit 2

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
if ! command -v "$CLANG_FORMAT" >/dev/null 2>&1; then
  echo "check-format: $CLANG_FORMAT is missing (Debian: clang-format)" >&2
  exit 1
fi

files=$(find src tests bench fuzz import tools -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = --fix ]; then
  # shellcheck disable=SC2086
  exec "$CLANG_FORMAT" -i $files
fi
# shellcheck disable=SC2086
if ! "$CLANG_FORMAT" --dry-run --Werror $files; then
  echo "check-format: the files above differ from .clang-format (sh scripts/check-format.sh --fix)" >&2
  exit 1
fi
echo "check-format: $(echo "$files" | wc -l) files as .clang-format says"
