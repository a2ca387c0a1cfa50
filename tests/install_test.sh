#!/usr/bin/env bash
# Installs into a temporary prefix, uses what is there as a desktop and a new user would, and takes
# it away again.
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

# Data lies under share, and the program declares every library that it needs.
[[ -s $prefix/share/qalt/qaltHelp.htm ]] || fail "the manual is not among the data files"
[[ -z $(find "$prefix" -path "$prefix/share" -prune -o -type f ! -path "$prefix/bin/*" -print) ]] ||
  fail "files outside bin and share"
needed=$(readelf -d "$prefix/bin/qalt" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in libgsf-1 libcurl libcanberra; do
  grep -q "^$library\.so" <<<"$needed" || fail "$library is not declared"
done

# The desktop's own tool reads the caches, but takes no space in a folder's name.
ln -s "$prefix/share" "$root/data"
default_for() {
  env -i PATH=/usr/bin:/bin HOME="$root/home" XDG_DATA_DIRS="$root/data:/usr/share" \
    xdg-mime query default "$1"
}
for type in application/x-qalt text/csv; do
  [[ $(default_for $type) == qalt.desktop ]] || fail "$type does not open with the program"
done

# In the browser's place stands a script that keeps the page.
mkdir -m 700 "$root/tools" "$root/run"
mkdir -m 755 "$root/home"
printf '#!/bin/sh\necho "$1" >"%s"\n' "$root/page" >"$root/tools/xdg-open"
chmod +x "$root/tools/xdg-open"
printf '1,2\n' >"$root/home/a b.csv"

read -r command _ < <(field Exec)
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$root/home" \
  TMPDIR="$root/run" XDG_RUNTIME_DIR="$root/run" PATH="$root/tools:$prefix/bin" \
  "$command" "$root/home/a b.csv" &
program=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --pid $program)
# Docks match the window to its entry by either.
xprop -id "$window" WM_CLASS | grep -qF "\"qalt\", \"$(field StartupWMClass)\"" ||
  fail "the window's class is $(xprop -id "$window" WM_CLASS)"
xprop -id "$window" -notype 32c _NET_WM_ICON | grep -q '= [1-9]' || fail "the window has no icon"

for ((tries = 0; tries < 120; ++tries)); do
  [[ -s $root/page ]] && break
  xdotool windowfocus "$window" key F1
  sleep 0.5
done
page=$(<"$root/page")
[[ $page == "$prefix/share/"* ]] || fail "the help is $page"
grep -q '<dt>Sum<' "$page" || fail "$page is not the manual"

# What the program made in the new home is the user's alone.
for ((tries = 0; tries < 60; ++tries)); do
  [[ -s $root/home/.local/share/recently-used.xbel ]] && break
  sleep 0.5
done
kill $program
wait $program || true
for made in .config .config/Halvur .local .local/share; do
  [[ $(stat -c %a "$root/home/$made") == 700 ]] || fail "$made is $(stat -c %a "$root/home/$made")"
done
[[ $(stat -c %a "$root/home/.config/Halvur/Qalt.conf") == 600 ]] || fail "the settings are open"

# The way back takes the program from the desktop's caches, and leaves those of other programs.
cat >"$prefix/share/mime/packages/other.xml" <<'END'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other"><glob pattern="*.other"/></mime-type>
</mime-info>
END
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=%s\n' \
  'application/x-other;text/csv;' >"$prefix/share/applications/other.desktop"
cmake --build "$1" --target uninstall
grep -q '\*\.other$' "$prefix/share/mime/globs2" || fail "the other program's type is gone"
! grep -q '\*\.qx$' "$prefix/share/mime/globs2" || fail "the type is still known"
[[ $(default_for text/csv) == other.desktop ]] || fail "text/csv opens with $(default_for text/csv)"

# Where it was alone, it leaves nothing.
rm "$prefix/share/mime/packages/other.xml" "$prefix/share/applications/other.desktop"
cmake --install "$1" --prefix "$prefix"
cmake --build "$1" --target uninstall
[[ -z $(find "$prefix" -type f) ]] || fail "left behind: $(find "$prefix" -type f)"
for type in application/x-qalt text/csv; do
  [[ $(default_for $type) != qalt.desktop ]] || fail "$type still opens with the program"
done
