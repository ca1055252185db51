#!/usr/bin/env bash
# Installs what is missing, builds the Windows preset when needed and runs
# sheetwright under Wine from build/run: a copy of the program beside a copy
# of the converted sample database. The program keeps its "Data" folder and its exports beside
# itself, so the user's characters stay there, out of the source tree; the
# database copy is refreshed on every run, the Data folder is kept.
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/windows"
run="$here/build/run"

bash "$here/tools/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$here" && cmake --preset windows)
fi
(cd "$here" && cmake --build --preset windows --target sheetwright sample_database)

mkdir -p "$run"
rm -rf "$run/Database"
cp -r "$build/sample/Database" "$run/Database"
cp "$build/manager/sheetwright.exe" "$run/sheetwright.exe"
cd "$run"
exec "$here/tools/wine-run" ./sheetwright.exe
