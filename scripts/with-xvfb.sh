#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a command with an X display: the one in DISPLAY when it answers,
# otherwise a private Xvfb started for the command and stopped after it.
set -u

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi

n=99
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
  n=$((n + 1))
done

# -noreset: otherwise the server resets whenever its last client leaves,
# and a test that connects meanwhile is refused.
Xvfb ":$n" -screen 0 1920x1200x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT INT TERM

tries=0
until DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-xvfb: Xvfb :$n did not start" >&2
    exit 1
  fi
  sleep 0.1
done

DISPLAY=":$n" "$@"
