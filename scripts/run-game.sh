#!/usr/bin/env bash
# Starts the built game. Away from a game folder the game plays from the
# player's own folder ($XDG_DATA_HOME/zelmorant, by default
# ~/.local/share/zelmorant), which it fills from build/game/ on the first
# start and brings up to date on every later one, keeping the player's data.
#
# Usage: scripts/run-game.sh [symbols|pictures|swaps] [GAME ARGUMENTS...]
#   symbols   the tile-turning game with row symbols (Verra.dat, the default)
#   pictures  the picture game (Pictures.dat)
#   swaps     the picture game played by swapping pieces (Swaps.dat)
set -euo pipefail

edition=Verra.dat
case "${1:-}" in
  symbols) shift ;;
  pictures) edition=Pictures.dat; shift ;;
  swaps) edition=Swaps.dat; shift ;;
esac

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZEL_BUILD_DIR:-$root/build}"
# The source tree holds no data file, so the game picks the player's folder.
cd "$root"
# The edition goes last: the game takes the last argument as its data file.
exec "$build/zelmorant" "$@" "$edition"
