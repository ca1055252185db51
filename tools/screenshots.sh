#!/usr/bin/env bash
# Builds both programs and renders every dialog template they hold to a PNG
# file under build/screenshots/<program>/<template>.png, on a private
# virtual screen under Wine, then names every text that does not fit its
# control. The templates are read from the built programs, so dialogs added
# later are included without changing this script. Then the programs' real
# windows, filled from the sample database (the main sheet, the session
# window's pages, the editors, datawright's pages), go to
# build/screenshots/shown/<program>/<window>.png, and every text cut there
# is named too: labels, list column titles and cells, tab labels, texts set
# while the programs run. SHEETWRIGHT_JOBS limits the build's jobs (default:
# every core).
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
(cd "$here" && cmake --build --preset windows -j "$jobs" --target sheetwright datawright dialog_shots \
  ui_sheetwright_test ui_editor_pages_test)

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

# The running windows: the window tests' surveys, each cut text a line.
# Their exit status says only whether a text was cut, which the lines tell.
shown="$out/shown"
mkdir -p "$shown"
cut=0
for run in "ui_sheetwright_test WindowSurvey.*" "ui_editor_pages_test EditorSurvey.*"; do
  read -r test filter <<<"$run"
  lines="$(cd "$build/tests/ui" && env -u DISPLAY SW_SHOTS="$shown" SW_SAMPLE="$build/sample" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$here/tools/wine-run" "$build/tests/ui/$test.exe" \
    --gtest_filter="$filter" --gtest_color=no 2>&1 | iconv -f CP932 -t UTF-8 | sed -n 's/^survey: //p' || true)"
  if [ -n "$lines" ]; then
    printf '%s\n' "$lines"
    cut=$((cut + $(printf '%s\n' "$lines" | wc -l)))
  fi
done
echo "$(find "$shown" -name '*.png' | wc -l) pictures of running windows in $shown; $cut texts do not fit"
