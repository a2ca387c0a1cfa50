#!/usr/bin/env bash
# Exchanges cells with another program through the clipboard of a real X server.
# Usage: xvfb-run -a clipboard_test.sh PATH_TO_QALT
set -euo pipefail

home=$(mktemp -d)
export HOME=$home XDG_CONFIG_HOME=$home XDG_RUNTIME_DIR=$home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
unset QALT_SCREEN
"$1" &
qalt=$!
trap 'kill $qalt; wait $qalt || true; rm -rf "$home"' EXIT

window=$(timeout 60 xdotool search --sync --onlyvisible --name Qalt | head -n 1)
xdotool windowfocus --sync "$window"

# Chooses the item of Menu > Edit that is so many places above its last one. Paste Special does not
# count, since it is grayed while the clipboard holds another program's text.
choose_edit_item() {
  xdotool key F4 Down Right End
  xdotool key --repeat "$1" Up
  xdotool key Return
}
copy() { choose_edit_item 5; }
paste() { choose_edit_item 4; }

# The numbers come back in their plain form only if they have been through cells.
offered=$'1.50\tgrüße\n007\t=1+2\n'
expected=$'1.5\tgrüße\r\n7\t=1+2\r'

# The keys race with the change of the clipboard's owner, so a slow machine gets more tries.
for pause in 0.3 1 3 10; do
  printf '%s' "$offered" | xclip -selection clipboard -in >/dev/null 2>&1
  sleep $pause
  paste
  copy
  sleep $pause
  received=$(timeout 10 xclip -selection clipboard -out || true)
  [[ $received == "$expected" ]] && exit 0
  xdotool key Escape Escape
done
printf 'Expected %q, but the clipboard holds %q\n' "$expected" "$received" >&2
exit 1
