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

# A block of 390,000 cells cut and pasted beside itself, where memory runs out in the paste after it
# has moved the cells: however far each step gets, two Undos bring the block back whole, and the
# place it was pasted to is empty again.
cut=40008 block_limit=$((limit + 50000))
printf '%s\n' 'enter A1 1' 'enter B1 =A1&" item"' 'enter C1 =Len(B1)+A1' \
  'enter D1 =If(C1>5,"long","short")' 'enter E1 =A1*2' 'enter F1 item' 'select A1:F65000' \
  "command $fill_down" 'enter A2 =A1+1' 'select A2:A65000' "command $fill_down" 'save block.qx' |
  "$driver" >/dev/null
output=$(ulimit -v "$block_limit" && printf '%s\n' 'answer yes' 'open block.qx' 'select A1:F65000' \
  "command $cut" 'select H1' "command $paste" "command $undo" "command $undo" 'cell A65000' \
  'cell D65000' 'cell H1' 'cell M65000' | "$driver")
grep -q '"box": "Out of memory"' <<<"$output"
diff - <(grep -v '"box"' <<<"$output" | sed -E 's/.*"text": ("[^"]*").*/\1/') <<'END'
"65000"
"long"
""
""
END
