#!/usr/bin/env bash
# Uses the real program on a real X server as a new user would, with a keyboard and with a keypad.
# Usage: xvfb-run -a tests/x11_test.sh PATH_TO_QALT PATH_TO_QALT_DRIVER
set -euo pipefail
qalt=$(realpath "$1")
driver=$(realpath "$2")

home=$(mktemp -d)
pid=
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QALT_SCREEN

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Tries the command until it succeeds, for half a minute at most.
eventually() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$*"
    sleep 0.1
  done
}

find_window() { window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1) && [[ -n $window ]]; }

start() {
  "$qalt" "$@" &
  pid=$!
  eventually find_window
  xdotool windowfocus --sync "$window"
}

stop() {
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

key() { xdotool key "$@"; }

title_is() { [[ $(xdotool getwindowname "$window") == "$1" ]]; }
result_is() { [[ $("$driver" "$home/sum.qx" <<<"cell A3") == *"\"value\": $1,"* ]]; }
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }

# Opens the active cell in the editor and copies its text, in brackets so that it is never empty.
expect_text() {
  key F2 Home bracketleft End bracketright shift+Home ctrl+c Escape
  eventually clipboard_is "[$1]"
}

# Takes the keys that must come before typing into a cell.
use_the_sheet() {
  key "$@" 1 2 Return "$@" 3 0 Return
  key "$@" equal Up Up plus Up Return Up
  expect_text "=A1+A2"

  # Menu > File > Save. The file is locked, so its result is read once the program has ended.
  key F4 Right Down Down Return

  # Menu > Edit > Undo, twice, and then Redo.
  key F4 Down Right Return
  expect_text ""
  key F4 Down Right Return
  key Down
  key F4 Down Right Down Return
  expect_text "30"
}

message=$(env -u DISPLAY -u QT_QPA_PLATFORM "$qalt" 2>&1) && fail "started without a display"
[[ $? == 1 && -n $message && $message != *$'\n'* ]] || fail "without a display: $message"

# The file comes from a second start, in another folder.
"$driver" <<<"save $home/sum.qx"
start
(cd "$home" && timeout 30 "$qalt" sum.qx) || fail "a second start did not hand over to the first"
eventually title_is sum.qx
use_the_sheet
stop
result_is 42 || fail "the sum typed on a keyboard"

# The start after a killed one.
"$driver" <<<"save $home/sum.qx"
QALT_SCREEN=240x320 start "$home/sum.qx"
eventually title_is sum.qx
use_the_sheet Return
stop
result_is 42 || fail "the sum typed on a keypad"
echo "Passed."
