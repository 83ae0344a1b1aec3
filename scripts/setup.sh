#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones) and
# configures the build tree. Run by play.sh (with "play": only what the game
# needs) and test.sh (everything the tests need too, the desktop-file, metainfo
# and man-page checkers among them).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-test}" = play ]; then
  bash scripts/need-packages.sh cmake g++ make qt6-base-dev
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORANT_TESTS=OFF -DZELMORANT_BENCHMARKS=OFF >/dev/null
else
  bash scripts/need-packages.sh cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
    desktop-file-utils appstream groff-base shared-mime-info
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELMORANT_TESTS=ON -DZELMORANT_BENCHMARKS=ON >/dev/null
fi
