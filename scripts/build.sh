#!/usr/bin/env bash
# Configures and builds Quenza into build/ (or $QUENZA_BUILD_DIR), with as many jobs as
# scripts/jobs.sh allows.
#   bash scripts/build.sh         everything: Quenza, the mock, the tests and the benchmarks
#   bash scripts/build.sh --run   only Quenza and the mock VTube Studio; a new build folder
#                                 is configured without the tests and benchmarks, whose
#                                 tools scripts/setup.sh --run does not install
# A build folder configured by --run gets the tests and benchmarks back on the next full build.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${QUENZA_BUILD_DIR:-build}"
case "${1:-}" in
  --run) run_only=true ;;
  "") run_only=false ;;
  *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac
jobs=$(bash scripts/jobs.sh)

cache="$build_dir/CMakeCache.txt"
if [ ! -f "$cache" ]; then
  parts=()
  if $run_only; then parts=(-DQUENZA_BUILD_TESTS=OFF -DQUENZA_BUILD_BENCH=OFF); fi
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${QUENZA_BUILD_TYPE:-RelWithDebInfo}" "${parts[@]}"
elif ! $run_only && grep -Eq '^QUENZA_BUILD_(TESTS|BENCH):BOOL=OFF$' "$cache"; then
  cmake -B "$build_dir" -DQUENZA_BUILD_TESTS=ON -DQUENZA_BUILD_BENCH=ON
fi

if $run_only; then
  cmake --build "$build_dir" -j "$jobs" --target quenza mock-vts
else
  cmake --build "$build_dir" -j "$jobs"
fi
