#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing
# ones: the desktop-file, metainfo and man-page checkers among them) and
# configures the build tree. Run by play.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/need-packages.sh cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev \
  desktop-file-utils appstream groff-base
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
