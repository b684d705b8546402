#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd "${QUENZA_BUILD_DIR:-build}"
ctest --output-on-failure -j 2 --timeout 600
