#!/usr/bin/env bash
# bash tools/run.sh [sheetwright|datawright] [--reset]
#
# Installs what is missing, builds the program and runs it under Wine from
# build/run, beside a working copy of the sample database. The working copy
# is made on the first run and kept afterwards, so what datawright changes
# there is what both programs read next time; --reset replaces it with a
# fresh copy of the sample. sheetwright keeps its characters in
# build/run/Data and writes its exports into build/run; neither is touched
# by --reset.
#
# The programs are windows: they need an X display to be seen. Without one
# (DISPLAY not set) the program runs on an invisible virtual display, which
# the script names, and Ctrl+C ends both. SHEETWRIGHT_JOBS limits the
# build's jobs (default: every core).
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"
jobs="$(sw_jobs)"
build="$here/build/windows"
run="$here/build/run"

program=sheetwright
reset=no
for argument in "$@"; do
  case "$argument" in
    sheetwright | datawright) program="$argument" ;;
    --reset) reset=yes ;;
    *)
      echo "usage: bash tools/run.sh [sheetwright|datawright] [--reset]" >&2
      exit 2
      ;;
  esac
done
case "$program" in
  sheetwright) built="$build/manager/sheetwright.exe" ;;
  datawright) built="$build/editor/datawright.exe" ;;
esac

bash "$here/tools/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
  (cd "$here" && cmake --preset windows)
fi
# Both programs, whichever runs: they work on the same copy of the database,
# and the other one is then ready at once.
(cd "$here" && cmake --build --preset windows -j "$jobs" --target sheetwright datawright sample_database)

mkdir -p "$run"
if [ "$reset" = yes ] && [ -d "$run/Database" ]; then
  rm -rf "$run/Database"
  echo "run: the working copy of the database is replaced by the sample"
fi
if [ ! -d "$run/Database" ]; then
  cp -r "$build/sample/Database" "$run/Database"
  echo "run: working copy of the sample database made in $run/Database"
else
  echo "run: using the working copy in $run/Database (--reset replaces it with the sample)"
fi
cp "$built" "$run/$program.exe"

xvfb=""
wine_pid=""
finish() {
  if [ -n "$wine_pid" ] && kill -0 "$wine_pid" 2>/dev/null; then kill -TERM "$wine_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}
trap finish EXIT
trap 'finish; exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  # No screen to show the window on: a virtual one of our own, on the
  # first free display number.
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  number="$(cat "$number_file")"
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "run: no display, and no virtual display could be started" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  echo "run: no display (DISPLAY is not set): $program runs on the invisible virtual display $DISPLAY"
  echo "run: (Xvfb, process $xvfb). Nothing shows on your screen; press Ctrl+C to end $program and the"
  echo "run: virtual display. To see the program, run this from a desktop session or over ssh -X."
fi

cd "$run"
echo "run: $program in $run"
# In the background so that Ctrl+C reaches it: Wine ignores the interrupt.
"$here/tools/wine-run" "./$program.exe" &
wine_pid=$!
wait "$wine_pid"
