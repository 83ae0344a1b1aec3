#!/usr/bin/env bash
# Builds the game and starts it (installs what playing needs on Debian 12).
# Usage: scripts/play.sh [symbols|pictures|swaps]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
cmake --build build -j"$(nproc)" --target zelmorant zelmorant-data game-data
exec bash scripts/run-game.sh "$@"
