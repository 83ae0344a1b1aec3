#!/usr/bin/env bash
# Starts the built game from the player's own folder, so settings, pictures and
# puzzles survive rebuilds. Everything we ship is ours and is refreshed from
# the build on every start; the player's own data are the data files (*.dat)
# and the pictures they add (pic<N>.bmp), which we never overwrite. The first
# start copies the data files too; later starts bring new keys and texts into
# the player's data files without touching the player's settings. A player's
# data file that is damaged is kept aside under a dated name (never deleted),
# the game starts from the shipped one and tells the player where the old
# file is.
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
tool="$build/zelmorant-data"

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

# Moves a damaged data file out of the way under a name with the date and
# time; prints the new name.
keep_aside() {
  local file="$1" stamp kept n=1
  stamp="$(date +%Y%m%d-%H%M%S)"
  kept="$file.damaged-$stamp"
  while [ -e "$kept" ]; do
    n=$((n + 1))
    kept="$file.damaged-$stamp-$n"
  done
  mv -- "$file" "$kept"
  printf '%s\n' "$kept"
}

kept_damaged=""
for data in "$shipped"/*.dat; do
  name="$(basename "$data")"
  mine="$userdir/$name"
  if [ ! -e "$mine" ] && [ ! -L "$mine" ]; then
    cp "$data" "$mine"
    continue
  fi
  if ! problem="$("$tool" verify "$mine" 2>&1)"; then
    if [ -f "$mine" ]; then
      kept="$(keep_aside "$mine")"
      echo "run-game: $problem" >&2
      echo "run-game: kept it as $kept and started from the shipped $name" >&2
      cp "$data" "$mine"
      kept_damaged="${kept_damaged:+$kept_damaged, }$kept"
      continue
    fi
    # Not a file at all (a folder, say): nothing to keep aside; the game
    # says what is wrong.
    echo "run-game: $problem" >&2
    continue
  fi
  if ! "$tool" upgrade "$data" "$mine"; then
    echo "run-game: could not bring $mine up to date; starting with it as it is" >&2
  fi
done

cd "$userdir"
if [ -n "$kept_damaged" ]; then
  export ZELMORANT_KEPT_DAMAGED="$kept_damaged"
fi
# The data file goes last: the game takes the last argument as its data file.
exec "$build/zelmorant" "$@" "$edition"
