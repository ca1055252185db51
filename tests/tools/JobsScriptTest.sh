#!/usr/bin/env bash
# SHEETWRIGHT_JOBS: the one number that limits the jobs of every script that
# builds or runs tests, in a project of stand-ins (set-up, cmake, ctest,
# Xvfb and Wine only note what they are asked). Unset, every core is used;
# leading zeros are ignored and anything above 1024 counts as 1024; a value
# that is not a positive whole number is refused before anything is set up
# or built.
source "$(dirname "$0")/ScriptTestSupport.sh"

scripts=(test.sh run.sh package.sh bench.sh screenshots.sh startup.sh windowbench.sh fuzz.sh)
copy_scripts "${scripts[@]}"
log="$root/log"
printf '#!/usr/bin/env bash\necho "setup" >>"%s"\n' "$log" >"$project/tools/setup.sh"
printf '#!/usr/bin/env bash\n' >"$project/tools/wine-run"
chmod +x "$project/tools/wine-run"
mkdir -p "$project/build/windows" "$project/tests/fuzz"
touch "$project/build/windows/build.ninja"
cp "$source_dir/tests/fuzz/CMakeLists.txt" "$project/tests/fuzz/"
for command in cmake ctest xvfb-run; do
  stand_in "$command" <<STUB
#!/usr/bin/env bash
echo "$command \$*" >>"$log"
STUB
done
stand_in nproc <<<$'#!/usr/bin/env bash\necho 5'
stand_in wineserver <<<$'#!/usr/bin/env bash\n'
stand_in dpkg-query <<<$'#!/usr/bin/env bash\necho "install ok installed"'

# What sw_jobs makes of each value: a number of jobs, or a refusal (exit 2).
jobs_of() { (unset SHEETWRIGHT_JOBS; [ "$1" = unset ] || export SHEETWRIGHT_JOBS="$1"; source "$project/tools/common.sh"; sw_jobs) }
while read -r value expected; do
  if [ "$expected" = refused ]; then
    if out="$(jobs_of "$value" 2>"$root/err")"; then
      check "SHEETWRIGHT_JOBS=\"$value\" is refused (gave $out)" false
    else
      check "SHEETWRIGHT_JOBS=\"$value\" is refused, saying why" grep -q 'SHEETWRIGHT_JOBS must be a positive whole number' "$root/err"
    fi
  else
    check "SHEETWRIGHT_JOBS=\"$value\" gives $expected jobs" test "$(jobs_of "$value")" = "$expected"
  fi
done <<'CASES'
unset 5
1 1
3 3
64 64
0 refused
-2 refused
02 2
007 7
1024 1024
1025 1024
1000000 1024
99999999999999999999999 1024
000 refused
00 refused
+2 refused
1.5 refused
2x refused
two refused
CASES
check "SHEETWRIGHT_JOBS=\"\" gives every core" test "$(jobs_of "")" = 5
check "SHEETWRIGHT_JOBS=\" 2\" is refused" bash -c '! ( export SHEETWRIGHT_JOBS=" 2"; source "$0"; sw_jobs ) 2>/dev/null' \
  "$project/tools/common.sh"

# Every build and test run of each script takes the number.
builds_use() {  # jobs: every cmake --build and ctest run in the log has -j jobs, and there is one
  grep -qE '(cmake --build|ctest)' "$log" || return 1
  ! grep -E '(cmake --build|ctest)' "$log" | grep -vqE -- "-j $1( |\$)"
}
arguments() { [ "$1" != fuzz.sh ] || echo "1 fuzz_records"; }
for script in "${scripts[@]}"; do
  for jobs in unset 3; do
    : >"$log"
    (
      cd "$project"
      # The run's own limit must not leak into the unset case.
      if [ "$jobs" = unset ]; then unset SHEETWRIGHT_JOBS; else export SHEETWRIGHT_JOBS="$jobs"; fi
      # shellcheck disable=SC2046 # the arguments are words
      DISPLAY=:7 bash "tools/$script" $(arguments "$script") >"$root/out" 2>&1 || true
    )
    expected=$([ "$jobs" = unset ] && echo 5 || echo "$jobs")
    check "$script builds with -j $expected when SHEETWRIGHT_JOBS is $jobs" builds_use "$expected"
    if [ "$script" = test.sh ]; then
      check "test.sh runs both presets' tests with -j $expected" \
        test "$(grep -cE -- "ctest --preset (native|windows) -j $expected" "$log")" = 2
    fi
    if [ "$script" = fuzz.sh ]; then
      # One core per campaign: four at most, fewer when the jobs are fewer.
      at_once=$([ "$jobs" = unset ] && echo 4 || echo "$jobs")
      check "fuzz.sh runs $at_once campaigns at once when SHEETWRIGHT_JOBS is $jobs" \
        grep -q "$at_once at once" "$root/out"
    fi
  done
  : >"$log"
  if (cd "$project" && SHEETWRIGHT_JOBS=0 DISPLAY=:7 bash "tools/$script" >"$root/out" 2>&1); then
    check "$script refuses SHEETWRIGHT_JOBS=0" false
  else
    check "$script refuses SHEETWRIGHT_JOBS=0 with a plain message" grep -q 'SHEETWRIGHT_JOBS must be' "$root/out"
    check "$script refuses before setting up or building" test ! -s "$log"
  fi
done
finish
