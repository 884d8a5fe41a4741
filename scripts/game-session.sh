# SPDX-License-Identifier: MIT
# Starting and ending the real game on an X display, for the scripts that
# play it with xdotool (desktop/check-package-launch.sh, scripts/screenshots.sh).
# Sourced with `. scripts/game-session.sh`; the sourcing script defines
# `fail MESSAGE...`, which must exit, and sets game_pid when it starts the
# game in the background.
#
#   game_session_begin PREFIX   $scratch: a fresh folder, removed at exit
#                               together with the game if it still runs
#   game_window                 waits up to 15 s for the game's window; sets wid
#   wait_until COMMAND...       runs COMMAND until it succeeds, for at most 15 s
#   game_ended                  the game is gone or a zombie waiting to be reaped
#   game_ends_well              waits up to 10 s for the game to end (after
#                               Exit) and checks that its status is 0

game_pid=""

game_session_end() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}

game_session_begin() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap game_session_end EXIT
  trap 'exit 1' INT TERM
}

game_window() {
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tilora by Quendal$' | head -n 1) ||
    fail "the game's window did not appear"
  [ -n "$wid" ] || fail "the game's window did not appear"
}

wait_until() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 150 ] || fail "gave up waiting for: $*"
    sleep 0.1
  done
}

game_ended() {
  state=$(ps -o stat= -p "$game_pid" 2>/dev/null || true)
  case $state in "" | Z*) return 0 ;; *) return 1 ;; esac
}

game_ends_well() {
  tries=0
  until game_ended; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "the game did not end on Exit"
    sleep 0.1
  done
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}
