#!/usr/bin/env bash
# Configures and builds Quenza into build/ (or $QUENZA_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QUENZA_BUILD_DIR:-build}"
jobs="${QUENZA_JOBS:-2}"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${QUENZA_BUILD_TYPE:-RelWithDebInfo}"
fi
cmake --build "$build_dir" -j "$jobs"
