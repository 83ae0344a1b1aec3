#!/usr/bin/env bash
# Starts the built game from the player's own folder, so settings, pictures and
# puzzles survive rebuilds. Everything we ship is ours and is refreshed from
# the build on every start; the player's own data is each edition's data file
# and the pictures they add (pic<N>.bmp), which we never ship. The first start
# copies an edition's data file too; later starts bring new keys and texts
# into the player's data files without touching the player's settings.
#
# Usage: scripts/run-game.sh [symbols|pictures|swaps] [GAME ARGUMENTS...]
#   symbols   the tile-turning game with row symbols (Verra.dat, the default)
#   pictures  the picture game (Pictures.dat)
#   swaps     the picture game played by swapping pieces (Swaps.dat)
set -euo pipefail

editions=(Verra.dat Pictures.dat Swaps.dat)
edition=Verra.dat
case "${1:-}" in
  symbols) edition=Verra.dat; shift ;;
  pictures) edition=Pictures.dat; shift ;;
  swaps) edition=Swaps.dat; shift ;;
esac

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEL_BUILD_DIR:-$root/build}"
build="$(cd "$build" && pwd)"
shipped="$build/game"
userdir="${XDG_DATA_HOME:-$HOME/.local/share}/zelmorant"

for data in "${editions[@]}"; do
  if [ ! -f "$shipped/$data" ]; then
    echo "run-game: $shipped/$data is missing; build the game first" >&2
    exit 1
  fi
done
mkdir -p "$userdir"

for f in "$shipped"/*; do
  name="$(basename "$f")"
  case "$name" in
    *.dat | pic[0-9]*.bmp) continue ;;
  esac
  cp -rfT "$f" "$userdir/$name"
done

for data in "${editions[@]}"; do
  if [ ! -f "$userdir/$data" ]; then
    cp "$shipped/$data" "$userdir/$data"
  elif ! "$build/zelmorant-data" upgrade "$shipped/$data" "$userdir/$data"; then
    echo "run-game: could not bring $userdir/$data up to date; starting with it as it is" >&2
  fi
done

cd "$userdir"
# The data file goes last: the game takes the last argument as its data file.
exec "$build/zelmorant" "$@" "$edition"
