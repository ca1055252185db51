#!/usr/bin/env bash
# tools/run.sh in a project of stand-ins (set-up, cmake, Wine, Xvfb that only
# record what they are asked): which program it runs where, that the working
# copy of the database is made once and then kept until --reset, and what it
# says when there is no display.
source "$(dirname "$0")/ScriptTestSupport.sh"

mkdir -p "$project/build/windows/manager" "$project/build/windows/editor" "$project/build/windows/sample/Database"
copy_scripts run.sh
printf '#!/usr/bin/env bash\n' >"$project/tools/setup.sh"
touch "$project/build/windows/build.ninja"
echo sheet >"$project/build/windows/manager/sheetwright.exe"
echo editor >"$project/build/windows/editor/datawright.exe"
echo sample >"$project/build/windows/sample/Database/index.txt"
# Wine: notes the program, the folder and the display.
cat >"$project/tools/wine-run" <<'STUB'
#!/usr/bin/env bash
echo "$1 $PWD ${DISPLAY:-none}" >>"$(dirname "$0")/../wine.log"
STUB
printf '#!/usr/bin/env bash\necho "cmake $*" >>"%s"\n' "$root/cmake.log" >"$root/bin/cmake"
# Xvfb: reports display 42 on the descriptor it is given, then waits.
cat >"$root/bin/Xvfb" <<'STUB'
#!/usr/bin/env bash
echo "$*" >"$(dirname "$0")/xvfb.args"
echo $$ >"$(dirname "$0")/xvfb.pid"
echo 42 >&3
exec sleep 30
STUB
chmod +x "$project/tools/"*.sh "$project/tools/wine-run" "$root/bin/"*

run="$project/build/run"
last_wine() { tail -n 1 "$project/wine.log"; }

DISPLAY=:7 bash "$project/tools/run.sh" >"$root/out1"
check "sheetwright by default, in build/run, on the display given" \
  test "$(last_wine)" = "./sheetwright.exe $run :7"
check "the program is copied beside the database" grep -qx sheet "$run/sheetwright.exe"
check "a working copy of the sample is made" grep -qx sample "$run/Database/index.txt"
check "the first run builds both programs" \
  grep -qE -- '--build .*--target sheetwright datawright sample_database' "$root/cmake.log"

echo edited >"$run/Database/index.txt"
mkdir -p "$run/Data" && echo character >"$run/Data/0.txt"
DISPLAY=:7 bash "$project/tools/run.sh" datawright >"$root/out2"
check "datawright runs in build/run" test "$(last_wine)" = "./datawright.exe $run :7"
check "the working copy is kept" grep -qx edited "$run/Database/index.txt"
check "the run says which copy it uses" grep -q "using the working copy" "$root/out2"

DISPLAY=:7 bash "$project/tools/run.sh" datawright --reset >"$root/out3"
check "--reset puts the sample back" grep -qx sample "$run/Database/index.txt"
check "--reset keeps the characters" grep -qx character "$run/Data/0.txt"

env -u DISPLAY bash "$project/tools/run.sh" >"$root/out4"
check "without a display the program runs on a virtual one" test "$(last_wine)" = "./sheetwright.exe $run :42"
check "and the run names it" grep -q "invisible virtual display :42" "$root/out4"
check "and says how to stop it" grep -q "Ctrl+C" "$root/out4"
check "the virtual screen has colours" grep -q "1280x1024x24" "$root/bin/xvfb.args"
gone() {  # the process ends soon after it was told to
  for _ in $(seq 50); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
check "the virtual display is ended afterwards" gone "$(cat "$root/bin/xvfb.pid")"

if bash "$project/tools/run.sh" nosuchprogram >/dev/null 2>&1; then
  check "an unknown program is refused" false
else
  check "an unknown program is refused" true
fi

finish
