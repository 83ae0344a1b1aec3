#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones) and
# configures the build tree. Run by play.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/need-packages.sh cmake g++ make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
