#!/usr/bin/env bash
# Builds both programs and renders every dialog template they hold to a PNG
# file under build/screenshots/<program>/<template>.png, on a private
# virtual screen under Wine, then names every text that does not fit its
# control. The templates are read from the built programs, so dialogs added
# later are included without changing this script. SHEETWRIGHT_JOBS limits
# the build's jobs (default: every core).
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"
jobs="$(sw_jobs)"
build="$here/build/windows"
out="$here/build/screenshots"

bash "$here/tools/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$here" && cmake --preset windows)
fi
(cd "$here" && cmake --build --preset windows -j "$jobs" --target sheetwright datawright dialog_shots)

export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}"
# Wine draws the windows' frames and captions itself when no window manager
# does; only for the picture taker.
"$here/tools/wine-run" reg add 'HKCU\Software\Wine\AppDefaults\dialog_shots.exe\X11 Driver' \
  /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true

rm -rf "$out"
# Its own screen, whatever display the user has; the report is code page 932.
env -u DISPLAY xvfb-run -a -s "-screen 0 1280x1024x24" "$here/tools/wine-run" \
  "$build/tests/ui/dialog_shots.exe" "$out" "$build/manager/sheetwright.exe" "$build/editor/datawright.exe" |
  iconv -f CP932 -t UTF-8
