#!/usr/bin/env bash
# Prints how many jobs a build or a test run may start at once: one per core, but no more
# than one per 1.5 GB of available memory (the largest compile job, the fonts' resource
# file, peaks at 1.4 GB; test programs at up to 0.8 GB), and at least one. QUENZA_JOBS,
# when set, is the answer.
set -euo pipefail
if [ -n "${QUENZA_JOBS:-}" ]; then
  echo "$QUENZA_JOBS"
  exit 0
fi
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
jobs=$cores
if [ -n "$available_kb" ]; then
  by_memory=$((available_kb / (1536 * 1024)))
  if [ "$by_memory" -lt "$jobs" ]; then jobs=$by_memory; fi
fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"
