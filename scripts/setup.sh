#!/usr/bin/env bash
# Installs what Quenza needs, only what is missing.
#   bash scripts/setup.sh         to build, run and test everything (scripts/test.sh)
#   bash scripts/setup.sh --run   only to build and run Quenza and the mock (scripts/run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

# Building Quenza and the mock VTube Studio, and the QML modules Quenza loads when it runs.
run_packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev qt6-svg-dev qt6-shadertools-dev qt6-shader-baker
  qcoro-qt6-dev nlohmann-json3-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
)
# The tests and benchmarks on top: Google Benchmark, clang for the fuzz targets,
# clang-format for the format check, clang-tidy and Python for the lint of changed files
# (scripts/tidy.py), lld for the many test programs, mingw-w64 and Wine
# for the Windows layer and the installer (built with NSIS), Qt Quick Test, and Xvfb and
# ImageMagick for looking at real windows.
test_packages=(
  libbenchmark-dev clang clang-format clang-tidy python3 lld
  g++-mingw-w64-x86-64-posix wine64 wine nsis
  qml6-module-qttest xvfb xauth imagemagick
)

case "${1:-}" in
  --run) packages=("${run_packages[@]}") ;;
  "") packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--run]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node.js may come from elsewhere than Debian; only its absence matters.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Icons and fonts come from npm, pinned by package-lock.json.
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
