#!/usr/bin/env bash
# A real fuzzing campaign: every fuzz target (or those named) under AFL++ for
# the given number of seconds each, several at once, then a summary.
#
#   bash tools/fuzz.sh [SECONDS] [TARGET...]      (default 600 s, all targets)
#
# SW_FUZZ_JOBS targets run at once, one core each (default 4, or
# SHEETWRIGHT_JOBS when that is lower; it also limits the build). Findings
# land in build/fuzz/campaign/<target>/out/default/{crashes,hangs}; replay
# one with the CI build: build/native/tests/fuzz/<target> FILE.
set -euo pipefail
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cd "$(dirname "$0")/.."
source tools/common.sh
build_jobs="$(sw_jobs)"

seconds="${1:-600}"
shift || true
jobs="${SW_FUZZ_JOBS:-$((build_jobs < 4 ? build_jobs : 4))}"

bash tools/setup.sh
# AFL++ is needed for campaigns only, so it is not part of tools/setup.sh.
if ! dpkg-query -W -f='${Status}' afl++ 2>/dev/null | grep -q 'install ok installed'; then
  echo "fuzz: installing afl++"
  sw_apt_get update -qq
  sw_apt_get install -y -qq afl++ >/dev/null
fi

# The project's own flags and sanitizers, plus g++'s coverage hooks that
# tests/fuzz/AflCoverage.cpp hands to AFL++ (see README, developer notes).
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSW_SANITIZE=ON \
  -DSW_FUZZ_ENGINE=afl >/dev/null

all=$(sed -n 's/^sw_add_fuzz_target(\(fuzz_[a-z_]*\) .*/\1/p' tests/fuzz/CMakeLists.txt)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || read -r -a targets <<<"$(echo $all)"
for t in "${targets[@]}"; do
  grep -qx "$t" <<<"$all" || { echo "fuzz: no target $t (targets: $(echo $all))" >&2; exit 2; }
done
cmake --build "$build" -j "$build_jobs" --target "${targets[@]}"

# AFL++ reads these; a sanitizer report must end in abort to count as a crash.
export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_SKIP_CRASHES=1
export AFL_FAST_CAL=1 AFL_CMPLOG_ONLY_NEW=1
export ASAN_OPTIONS="abort_on_error=1:symbolize=0:detect_leaks=0:max_allocation_size_mb=512:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:symbolize=0"

campaign="$build/campaign"
run() {
  local t="$1" dir="$campaign/$1"
  rm -rf "$dir"
  mkdir -p "$dir/in" "$dir/scratch"
  cp tests/fuzz/corpus/"$t"/* "$dir/in/"
  [ -d tests/fuzz/regressions/"$t" ] && cp tests/fuzz/regressions/"$t"/* "$dir/in/"
  # -t: milliseconds per run, "+" skips seeds over it; -m none: the memory
  # bound is the sanitizer's (tests/fuzz/FuzzSupport.cpp); -c 0: comparison
  # logging from the same binary.
  # Scratch folders of runs that the engine ends abruptly stay behind: they
  # go with the campaign's folder.
  (cd "$dir" && SW_FUZZ_TMP="$PWD/scratch" afl-fuzz -i in -o out -m none -t 2000+ -V "$seconds" -c 0 -- "$PWD/../../tests/fuzz/$t" \
    >afl.log 2>&1) || echo "fuzz: $t: afl-fuzz ended with an error, see $dir/afl.log"
  rm -rf "$dir/scratch"
}

echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at once"
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

printf '\n%-26s %8s %12s %9s %8s %7s %6s\n' target seconds executions "exec/s" corpus crashes hangs
for t in "${targets[@]}"; do
  stats="$campaign/$t/out/default/fuzzer_stats"
  if [ ! -f "$stats" ]; then
    printf '%-26s %s\n' "$t" "no statistics: see $campaign/$t/afl.log"
    continue
  fi
  value() { sed -n "s/^$1 *: *//p" "$stats"; }
  printf '%-26s %8s %12s %9s %8s %7s %6s\n' "$t" "$(value run_time)" "$(value execs_done)" \
    "$(value execs_per_sec)" "$(value corpus_count)" "$(value saved_crashes)" "$(value saved_hangs)"
done
echo
echo "fuzz: findings are in $campaign/<target>/out/default/crashes and hangs"
