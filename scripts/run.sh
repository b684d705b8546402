#!/usr/bin/env bash
# Sets up, builds and starts Quenza.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${QUENZA_BUILD_DIR:-build}/src/app/quenza" "$@"
