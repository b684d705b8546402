#!/usr/bin/env bash
# Sets up, builds and runs every test, runs clang-tidy over the C++ files changed against
# the main branch (scripts/tidy.py; the whole tree takes about 6 minutes on two cores,
# `python3 scripts/tidy.py --all`), then builds the libraries and their tests again
# with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and runs those
# (scripts/sanitize.sh). QUENZA_SANITIZE=0 leaves that second build out. Builds and test
# runs take as many jobs as scripts/jobs.sh allows (QUENZA_JOBS sets the number).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=$(bash scripts/jobs.sh)
(cd "${QUENZA_BUILD_DIR:-build}" && ctest --output-on-failure -j "$jobs" --timeout 600)
python3 scripts/tidy.py
if [ "${QUENZA_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh
fi
