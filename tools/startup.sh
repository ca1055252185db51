#!/usr/bin/env bash
# Measures sheetwright's start under Wine: the time from creating the
# process to its main window being shown, beside a bare Win32 program that
# shows one window, several runs each (STARTUP_RUNS, default 9), medians.
# Both start from one folder holding a copy of the sample database, inside
# one running Wine, so Wine's own start is not counted. SHEETWRIGHT_JOBS
# limits the build's jobs (default: every core).
set -euo pipefail
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"
jobs="$(sw_jobs)"
build="$here/build/windows"
runs="${STARTUP_RUNS:-9}"
goal=1.5
# One X server for every run.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

bash "$here/tools/setup.sh" >/dev/null
if [ ! -f "$build/build.ninja" ]; then
  (cd "$here" && cmake --preset windows >/dev/null)
fi
(cd "$here" && cmake --build --preset windows -j "$jobs" --target sheetwright bare_window startup_probe sample_database)

folder="$here/build/startup"
rm -rf "$folder"
mkdir -p "$folder"
cp -r "$build/sample/Database" "$folder/Database"
cp "$build/manager/sheetwright.exe" "$build/tests/bench/bare_window.exe" "$build/tests/bench/startup_probe.exe" "$folder/"
cd "$folder"

# The runs are shown on standard error as they are, the median is kept.
# (tee /dev/stderr would open the log anew and write over its head when
# both outputs go to one file.)
measure() {
  local out
  out="$("$here/tools/wine-run" startup_probe.exe "$1" "$2" "$runs")"
  printf '%s\n' "$out" >&2
  sed -n 's/^median //p' <<<"$out"
}
# One Wine for every run: its server stays up until the end, and a first
# start, not counted, warms it up.
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}"
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
"$here/tools/wine-run" startup_probe.exe bare_window.exe barewindow 1 >/dev/null
# Each start is a few hundred round trips to the Wine server, so the times
# follow how busy the machine is: the load goes with them.
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window (ms):"
bare="$(measure bare_window.exe barewindow)"
echo "sheetwright (ms):"
sheet="$(measure sheetwright.exe marlowetool2)"
awk -v s="$sheet" -v b="$bare" -v g="$goal" 'BEGIN {
  r = s / b
  printf "launch to main window shown: sheetwright %.1f ms, bare window %.1f ms: %.2fx (goal %.2fx) %s\n",
         s, b, r, g, (r <= g ? "met" : "NOT MET")
}'
