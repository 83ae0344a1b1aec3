#!/usr/bin/env bash
# Screenshots of the picture editions and their dialogs from the real game
# under a virtual X server: the picture game and the swap game on scrambled
# boards, the select-game dialog and the add-picture dialog.
# Usage: scripts/screenshot-editions.sh [OUTPUT FOLDER]   (default docs/; ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
out="$(realpath -m "${1:-$root/docs}")"
mkdir -p "$out"

bash "$root/scripts/need-packages.sh" xvfb xauth xdotool imagemagick

# A copy of the game folder, so the player's own data is never touched.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"
for data in Pictures.dat Swaps.dat; do
  "$build/zelmorant-data" set "$work/$data" WINPOS 1
done
# The largest board shows the most of a picture.
"$build/zelmorant-data" set "$work/Pictures.dat" JIG balloons.bmp
"$build/zelmorant-data" set "$work/Pictures.dat" JIGNAME "Balloons 6x8"
"$build/zelmorant-data" set "$work/Pictures.dat" LASTPUZZLE 1
"$build/zelmorant-data" set "$work/Pictures.dat" LASTLEVEL 3

# shoot DATAFILE OUTPUT KEYS...: starts the game on DATAFILE, presses KEYS
# (xdotool key names, "wait" pauses, "type:TEXT" types) and takes the screen.
cat > "$work/shoot.sh" <<'INNER'
set -euo pipefail
data="$1"; shot="$2"; shift 2
"$GAME" "$data" &
game=$!
window=""
for i in $(seq 1 300); do
  window=$(xdotool search --onlyvisible --name Zelmorant 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the game window did not appear" >&2; kill $game; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool mousemove 0 0
for key in "$@"; do
  case "$key" in
    wait) sleep 0.8 ;;
    type:*) xdotool type --delay 5 "${key#type:}" ;;
    *) xdotool key "$key" ;;
  esac
done
sleep 0.8
# Without a window manager the dialogs are windows of their own: the whole
# screen is taken and its empty black border trimmed away.
import -window root "$shot"
convert "$shot" -trim +repage "$shot"
kill $game
INNER

shoot() {
  (cd "$work" && GAME="$build/zelmorant" xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/shoot.sh" "$@")
}
shoot Pictures.dat "$out/pictures-game.png" F5
shoot Swaps.dat "$out/swaps-game.png" F5
shoot Pictures.dat "$out/select-game.png" alt+g s wait
shoot Pictures.dat "$out/add-picture.png" F7 wait "type:$work/tulips.bmp" Tab Tab "type:My tulips" wait
echo "screenshots in $out"
