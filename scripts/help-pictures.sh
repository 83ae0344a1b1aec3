#!/usr/bin/env bash
# Redraws the help document's pictures of the game (resources/help/) from the
# built game, so the manual always shows what the game shows.
# Usage: scripts/help-pictures.sh   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
cmake --build "$build" --target zelmorant-help-shots game-data
"$build/zelmorant-help-shots" "$build/game" "$root/resources/help" 2
ls -l "$root/resources/help"
