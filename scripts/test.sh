#!/usr/bin/env bash
# Sets up, builds and runs every test, then builds the libraries and their tests again
# with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer and runs those
# (scripts/sanitize.sh). QUENZA_SANITIZE=0 leaves that second build out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd "${QUENZA_BUILD_DIR:-build}" && ctest --output-on-failure -j 2 --timeout 600)
if [ "${QUENZA_SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh
fi
