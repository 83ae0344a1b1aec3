#!/usr/bin/env bash
# Builds everything and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --build build -j"$(nproc)"
if [ -x build/zelmorant ]; then
  exec bash scripts/run-game.sh "$@"
else
  # Until the game window lands, show that the built data file is sound.
  exec build/zelmorant-data check build/game/Verra.dat
fi
