#!/usr/bin/env bash
# Installs what is missing, builds both presets and runs every test: natively
# (with sanitizers), then the Windows build under Wine and Xvfb.
# SHEETWRIGHT_JOBS limits the jobs of the builds and test runs (default:
# every core).
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cd "$(dirname "$0")/.."
source tools/common.sh
jobs="$(sw_jobs)"

bash tools/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# One X server for every window test of the run.
xvfb-run -a -s "-screen 0 1280x1024x24" tools/wine-session ctest --preset windows -j "$jobs"
WINEPREFIX="$PWD/build/wineprefix" wineserver -k 2>/dev/null || true
