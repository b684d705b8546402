#!/usr/bin/env bash
# Builds the libraries and their tests with ASan, LSan and UBSan into build-sanitize/
# (or $QUENZA_SANITIZE_DIR) and runs them. The views, the executable and the Qt Quick
# tests stay out (see README); the fuzz targets have sanitizers of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QUENZA_SANITIZE_DIR:-build-sanitize}"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUENZA_SANITIZE=ON -DQUENZA_BUILD_VIEWS=OFF -DQUENZA_BUILD_BENCH=OFF
fi
jobs=$(bash scripts/jobs.sh)
cmake --build "$build_dir" -j "$jobs"
suppressions="$PWD/tests/sanitize"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The crash test is left to the plain build: a killed save loop cannot report, and
# here it saves so slowly that on a busy machine no kill may meet a save.
cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 900 -E '^test_host_data_file_crash$'
