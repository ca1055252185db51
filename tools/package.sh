#!/usr/bin/env bash
# Builds the package for Windows: build/package/sheetwright.zip, holding
# sheetwright.exe, datawright.exe, the sample database (Database/) and an
# empty Data/ folder. Unpacked anywhere, either program starts with a
# double click. Installs what is missing first; SHEETWRIGHT_JOBS limits the
# build's jobs (default: every core).
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"
jobs="$(sw_jobs)"

bash "$here/tools/setup.sh"
cd "$here"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target windows_package

mkdir -p build/package
cp build/windows/package/sheetwright.zip build/package/sheetwright.zip
echo "package: build/package/sheetwright.zip ($(du -k build/package/sheetwright.zip | cut -f1) KB):"
echo "package: sheetwright.exe, datawright.exe, Database/ (the sample database), Data/ (empty)"
