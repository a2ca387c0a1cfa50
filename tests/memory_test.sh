#!/usr/bin/env bash
# Lets the program really run out of memory in a load and in large edits. It must say so and go on.
# Usage: memory_test.sh DRIVER [KILOBYTES]
set -euo pipefail
driver=$(realpath "$1")
# The program and its libraries take about 180 MB of address space before they read anything.
limit=${2:-272000}
HOME=$(mktemp -d)
export HOME XDG_CONFIG_HOME=$HOME
trap 'rm -rf "$HOME"' EXIT
cd "$HOME"

new=40001 undo=40006 copy=40009 paste=40010 fill_down=40029
awk 'BEGIN { for (i = 0; i < 250; ++i) row = row "x,"; for (i = 0; i < 30000; ++i) print row }' >big.csv
row=$(head -n 1 big.csv)
echo "$row" >row.csv

# Plays the lines, which must run out of memory once, and then shows that all still works.
check() {
  local output
  output=$(ulimit -v "$limit" && printf '%s\n' 'answer no' "$@" 'enter A2 =6*7' 'save after.qx' \
    "command $new" 'open after.qx' 'cell A2' 'cell B2' | "$driver")
  diff - <(sed -E 's/.*"(box|text)": ("[^"]*").*/\2/' <<<"$output") <<'END'
"Out of memory"
"42"
""
END
}

check 'open big.csv'
check 'open row.csv' 'select A1:IV65536' "command $fill_down" 'save full.qx' "command $undo"
check 'enter A1 =B1&"x"' 'select A1' "command $copy" 'select A1:IV65536' "command $paste" \
  'shot full.png' "command $undo"
