#!/usr/bin/env bash
# Starts the built game from the player's own folder, so settings, pictures and
# puzzles survive rebuilds. The first start copies the whole game folder there;
# later starts add only files that are new in the build and bring new keys and
# texts into the player's data file without touching the player's settings.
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

# Copy only what the player does not have yet (new artwork, documents ...).
for f in "$shipped"/*; do
  name="$(basename "$f")"
  [ -e "$userdir/$name" ] || cp -r "$f" "$userdir/$name"
done

if [ "$first_start" -eq 0 ]; then
  if ! "$build/zelmorant-data" upgrade "$shipped/Verra.dat" "$userdir/Verra.dat"; then
    echo "run-game: could not bring $userdir/Verra.dat up to date; starting with it as it is" >&2
  fi
fi

cd "$userdir"
exec "$build/zelmorant" "$@"
