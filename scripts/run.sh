#!/usr/bin/env bash
# Sets up and builds what running Quenza and the mock VTube Studio needs, and starts Quenza.
# The tests and their tools are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
bash scripts/build.sh --run
exec "${QUENZA_BUILD_DIR:-build}/src/app/quenza" "$@"
