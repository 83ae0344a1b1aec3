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
menu=\${ZEL_MENU_HEIGHT:-18}
button() { echo \$((X + 4 + 40 + \$2 * 40 - 1)) \$((Y + menu + 40 + \$1 * 40 - 1)); }
cell() { echo \$((X + 4 + 40 + \$2 * 40 - 20)) \$((Y + menu + 40 + \$1 * 40 - 20)); }

# Each click after a pause over its target, as a hand would do it.
click_at() { xdotool mousemove \$1 \$2; sleep 0.3; xdotool click 1; sleep 0.3; }
click_at \$(button 2 3)
sleep 0.5
import -window root "$out/builder-palette.png"
# The palette opens on the button; its first entry lies just right of it.
read -r px py < <(button 2 3)
click_at \$((px + 40)) \$((py + 8))
sleep 0.5
for c in "2 3" "2 4" "3 4"; do
  click_at \$(cell \$c)
done
xdotool mousemove \$(cell 3 3)
sleep 0.5
import -window root "$out/builder-composing.png"
kill \$game 2>/dev/null || true
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash ${ZEL_TRACE:+-x} "$work/shoot.sh"
echo "screenshots: $out/builder-dialog.png $out/builder-palette.png $out/builder-composing.png"
