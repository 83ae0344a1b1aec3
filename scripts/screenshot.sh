#!/usr/bin/env bash
# Takes the README's screenshot: the real game window under a virtual X server,
# on a scrambled 6x8 board (puzzle 5), written to docs/screenshot.png.
# Usage: scripts/screenshot.sh [PUZZLE] [OUTPUT]   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
puzzle="${1:-5}"
out="$(realpath -m "${2:-$root/docs/screenshot.png}")"

bash "$root/scripts/need-packages.sh" xvfb xauth xdotool imagemagick

# A copy of the game folder, so the player's own data is never touched.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
"$build/zelmorant-data" set "$work/Verra.dat" LASTPUZZLE "$puzzle"
"$build/zelmorant-data" set "$work/Verra.dat" LASTLEVEL 3
"$build/zelmorant-data" set "$work/Verra.dat" WINPOS 1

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
[ -n "\$window" ] || { echo "screenshot: the game window did not appear" >&2; kill \$game; exit 1; }
sleep 0.5
xdotool windowfocus --sync "\$window"
xdotool key F5          # New game: scramble the board
xdotool mousemove 0 0   # keep the pointer off the board
sleep 0.8
import -window "\$window" "$out"
kill \$game
INNER

mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh"
echo "screenshot: $out"
