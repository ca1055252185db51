#!/usr/bin/env bash
# Measures sheetwright's main window under Wine (tests/bench/WindowBench.cpp)
# on the sample database x1 and x16: switching between a blank character and
# the large one and back, leaving a field with nothing changed, ticking an
# equip box, a key in the nickname and in a number field whose totals
# change, opening each editor of the sheet (shown and painted, and only
# until its modal loop first goes idle) and closing it with Cancel and
# with OK, and the large character's session window (opened the first time,
# each other page chosen the first time, hidden and shown again), each beside its floor measured in the same run (a
# bare window with one list view filled with as many rows, redrawing held
# off, then emptied). A first pass times every step (WINDOWBENCH_RUNS runs, default 5,
# medians); a second pass runs each step once under a Wine server that
# traces its requests and counts them, since they hold steady however busy
# the machine is, each against its goal in requests. The steps, their
# labels and goals come from the benchmark itself. SHEETWRIGHT_JOBS limits
# the build's jobs (default: every core).
set -euo pipefail
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"
jobs="$(sw_jobs)"
build="$here/build/windows"
runs="${WINDOWBENCH_RUNS:-5}"
if [[ ! "$runs" =~ ^[1-9][0-9]?$ ]]; then
  echo "windowbench: WINDOWBENCH_RUNS must be a whole number from 1 to 99, not \"$runs\"" >&2
  exit 2
fi
# One X server for both passes.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

bash "$here/tools/setup.sh" >/dev/null
if [ ! -f "$build/build.ninja" ]; then
  (cd "$here" && cmake --preset windows >/dev/null)
fi
(cd "$here" && cmake --build --preset windows -j "$jobs" --target bench_windows sample_database)
bench="$build/tests/bench/bench_windows.exe"
export SW_SAMPLE="$build/sample"
export WINEPREFIX="${WINEPREFIX:-$here/build/wineprefix}"
trace="$(mktemp)"
steps="$(mktemp)"
trap 'wineserver -k 2>/dev/null || true; rm -f "$trace" "$steps"' EXIT

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/tools/wine-run" "$bench" --runs "$runs"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# The counting pass: a Wine server of its own that traces every request.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -f -d1 2>"$trace" &
# The program must find this server up, or it would start an untraced one.
sleep 2
"$here/tools/wine-run" "$bench" --runs 1 --marks >"$steps"
wineserver -k 2>/dev/null || true
wait || true

echo "Wine server requests (one run of each step):"
# Each step lies between its two named events; the requests counted are the
# replies the server sent to the thread that made them. The benchmark names
# its steps, in order, with their goals ("sw-bench-step size step goal
# label").
awk -v steps="$steps" '
  BEGIN {
    while ((getline line < steps) > 0) {
      if (line !~ /^sw-bench-step /) continue
      split(line, field, " ")
      label = line
      for (k = 0; k < 4; k++) sub(/^[^ ]+ /, "", label)
      n++
      stepSize[n] = field[2]; stepName[n] = field[3]; stepGoal[n] = field[4]; stepLabel[n] = label
    }
  }
  match($0, /sw-bench [^"\\]* (begin|end)/) {
    split(substr($0, RSTART, RLENGTH), mark, " ")
    thread = $1
    if (mark[4] == "begin") { step[thread] = mark[2] " " mark[3]; count[step[thread]] = 0 }
    else step[thread] = ""
    next
  }
  $2 ~ /^[a-z_0-9]+\(\)$/ && $3 == "=" && step[$1] != "" { count[step[$1]]++ }
  function ratio(label, n, floor, goal) {
    printf "%s: %d requests, %.2fx the floor", label, n, floor ? n / floor : 0
    if (goal > 0) printf " (goal %.2fx) %s", goal, (floor && n / floor <= goal ? "met" : "NOT MET")
    printf "\n"
  }
  END {
    split("x1 x16", sizes, " ")
    for (i = 1; i <= 2; i++) {
      s = sizes[i]
      if (!((s " floor-fill") in count)) continue
      floor = count[s " floor-fill"] + count[s " floor-empty"]
      printf "%s floor: the bare list view filled and emptied: %d requests (%d + %d)\n", s, floor,
             count[s " floor-fill"], count[s " floor-empty"]
      ratio(s " switch blank to large and back", count[s " switch-to-large"] + count[s " switch-to-blank"], floor, 2)
      for (k = 1; k <= n; k++) {
        if (stepSize[k] != s || stepName[k] ~ /^floor-/) continue
        c = count[s " " stepName[k]]
        printf "%s %s: %d requests, %.2fx the floor", s, stepLabel[k], c, floor ? c / floor : 0
        if (stepGoal[k] > 0) printf " (goal %d) %s", stepGoal[k], (c <= stepGoal[k] ? "met" : "NOT MET")
        printf "\n"
      }
    }
  }' "$trace"
