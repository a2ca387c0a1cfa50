#!/usr/bin/env bash
# Installs into a temporary prefix, and uses what is there as a desktop would.
# Usage: xvfb-run -a install_test.sh BUILD_FOLDER
set -euo pipefail

root=$(realpath "$(mktemp -d)")
prefix="$root/my prefix"
trap 'kill ${program-} 2>/dev/null || true; wait; rm -rf "$root"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$1" --prefix "$prefix"

entry=$prefix/share/applications/qalt.desktop
field() { sed -n "s/^$1=//p" "$entry"; }
desktop-file-validate "$entry"
[[ -s $prefix/share/icons/hicolor/scalable/apps/$(field Icon).svg ]] || fail "no icon"
type=$(sed -n 's/^[0-9]*:\(.*\):\*\.qx$/\1/p' "$prefix/share/mime/globs2")
grep -qx "$type=qalt.desktop;" "$prefix/share/applications/mimeinfo.cache" ||
  fail "nothing opens a .qx file"

# In the browser's place stands a script that keeps the page.
mkdir -m 700 "$root/tools" "$root/run"
printf '#!/bin/sh\necho "$1" >"%s"\n' "$root/page" >"$root/tools/xdg-open"
chmod +x "$root/tools/xdg-open"

read -r command _ < <(field Exec)
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$root" XDG_CONFIG_HOME="$root" TMPDIR="$root/run" \
  XDG_RUNTIME_DIR="$root/run" PATH="$root/tools:$prefix/bin" "$command" &
program=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --pid $program)
for ((tries = 0; tries < 120; ++tries)); do
  [[ -s $root/page ]] && break
  xdotool windowfocus "$window" key F1
  sleep 0.5
done
page=$(<"$root/page")
[[ $page == "$prefix"/* ]] || fail "the help is $page"
grep -q '<dt>Sum<' "$page" || fail "$page is not the manual"
