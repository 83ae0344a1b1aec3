#!/usr/bin/env bash
# Screenshots of the game's windows under a virtual X server, for looking at
# them: the help window ("-h"), the options dialog, the about box and a
# demonstration in progress. Written to OUTPUT_DIR (default build/shots).
# Usage: scripts/window-shots.sh [OUTPUT_DIR]   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
out="$(realpath -m "${1:-$build/shots}")"
mkdir -p "$out"

bash "$root/scripts/need-packages.sh" xvfb xauth xdotool imagemagick

# A copy of the game folder, so the player's own data is never touched.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
"$build/zelmorant-data" set "$work/Verra.dat" WINPOS 1
"$build/zelmorant-data" set "$work/Verra.dat" LASTPUZZLE 7
"$build/zelmorant-data" set "$work/Verra.dat" LASTLEVEL 2

cat > "$work/shoot.sh" <<INNER
set -euo pipefail
cd "$work"
wait_for() {
  for i in \$(seq 1 100); do
    w=\$(xdotool search --onlyvisible --name "\$1" 2>/dev/null | head -1 || true)
    [ -n "\$w" ] && { echo "\$w"; return 0; }
    sleep 0.1
  done
  echo "window-shots: no window named \$1" >&2
  return 1
}
shot() { sleep 0.6; import -window root "$out/\$1.png"; echo "$out/\$1.png"; }

"$build/zelmorant" -h &
help=\$!
wait_for "help" >/dev/null
shot help
kill \$help

"$build/zelmorant" &
game=\$!
window=\$(wait_for Zelmorant)
sleep 0.5
xdotool windowfocus --sync "\$window"
xdotool key F9
wait_for Options >/dev/null
shot options
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "\$window"
xdotool key alt+h
sleep 0.5
xdotool key Up Return
wait_for About >/dev/null
shot about
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "\$window"
xdotool key F8
sleep 2.5
shot demo
kill \$game
INNER

xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh"
