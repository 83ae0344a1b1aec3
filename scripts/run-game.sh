#!/usr/bin/env bash
# Starts the built game from the player's own folder, so settings, pictures and
# puzzles survive rebuilds. Everything we ship is ours and is refreshed from
# the build on every start; the player's own data is Verra.dat and the pictures
# they add (pic<N>.bmp), which we never ship. The first start copies Verra.dat
# too; later starts bring new keys and texts into the player's data file
# without touching the player's settings.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEL_BUILD_DIR:-$root/build}"
build="$(cd "$build" && pwd)"
shipped="$build/game"
userdir="${XDG_DATA_HOME:-$HOME/.local/share}/zelmorant"

if [ ! -f "$shipped/Verra.dat" ]; then
  echo "run-game: $shipped/Verra.dat is missing; build the game first" >&2
  exit 1
fi

first_start=0
[ -f "$userdir/Verra.dat" ] || first_start=1
mkdir -p "$userdir"

for f in "$shipped"/*; do
  name="$(basename "$f")"
  case "$name" in
    Verra.dat | pic[0-9]*.bmp) continue ;;
  esac
  cp -rfT "$f" "$userdir/$name"
done

if [ "$first_start" -eq 1 ]; then
  cp "$shipped/Verra.dat" "$userdir/Verra.dat"
elif ! "$build/zelmorant-data" upgrade "$shipped/Verra.dat" "$userdir/Verra.dat"; then
  echo "run-game: could not bring $userdir/Verra.dat up to date; starting with it as it is" >&2
fi

cd "$userdir"
exec "$build/zelmorant" "$@"
