#!/usr/bin/env bash
# Screenshots of the puzzle builder from the real game under a virtual X
# server: the puzzle preferences dialog, the builder palette, and a group
# being composed. Written as builder-dialog.png, builder-palette.png and
# builder-composing.png into the folder given (default build/screenshots).
# Usage: scripts/screenshot-builder.sh [FOLDER]   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
out="$(realpath -m "${1:-$build/screenshots}")"
mkdir -p "$out"

bash "$root/scripts/need-packages.sh" xvfb xauth xdotool imagemagick

# A copy of the game folder, so the player's own data is never touched.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
"$build/zelmorant-data" set "$work/Verra.dat" WINPOS 0
"$build/zelmorant-data" set "$work/Verra.dat" LASTPUZZLE 1
"$build/zelmorant-data" set "$work/Verra.dat" LASTLEVEL 1

cat > "$work/shoot.sh" <<INNER
set -euo pipefail
cd "$work"
"$build/zelmorant" &
game=\$!
window=""
for i in \$(seq 1 100); do
  window=\$(xdotool search --onlyvisible --name Zelmorant 2>/dev/null | head -1 || true)
  [ -n "\$window" ] && break
  sleep 0.1
done
[ -n "\$window" ] || { echo "screenshot-builder: the game window did not appear" >&2; kill \$game; exit 1; }
sleep 0.5
xdotool windowfocus --sync "\$window"

# The preferences dialog, filled in.
xdotool key F3
sleep 0.8
xdotool type --delay 30 "Nature"
xdotool key Tab
xdotool type --delay 30 "Sunset"
sleep 0.3
import -window root "$out/builder-dialog.png"
xdotool key Return
sleep 0.8

# Button (row, col) sits on the corner below and right of cell (row, col):
# border, frame cell, then one cell pitch (40) per column; the menu bar on top.
eval \$(xdotool getwindowgeometry --shell "\$window")
menu=\${ZEL_MENU_HEIGHT:-30}
button() { echo \$((X + 4 + 40 + \$2 * 40 - 1)) \$((Y + menu + 40 + \$1 * 40 - 1)); }
cell() { echo \$((X + 4 + 40 + \$2 * 40 - 20)) \$((Y + menu + 40 + \$1 * 40 - 20)); }

xdotool mousemove \$(button 2 3) click 1
sleep 0.8
import -window root "$out/builder-palette.png"
# The palette's first entry: to the right of and just below the pointer.
xdotool mousemove_relative 40 8 click 1
sleep 0.5
for c in "2 3" "2 4" "3 4"; do
  xdotool mousemove \$(cell \$c) click 1
  sleep 0.2
done
xdotool mousemove \$(cell 1 6)
sleep 0.5
import -window root "$out/builder-composing.png"
kill \$game
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh"
echo "screenshots: $out/builder-dialog.png $out/builder-palette.png $out/builder-composing.png"
