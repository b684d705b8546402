#!/usr/bin/env bash
# Sets up, builds and runs every test. QUENZA_SANITIZE=1 then builds the libraries and
# their tests again with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# and runs those (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd "${QUENZA_BUILD_DIR:-build}" && ctest --output-on-failure -j 2 --timeout 600)
if [ "${QUENZA_SANITIZE:-0}" != 0 ]; then
  bash scripts/sanitize.sh
fi
