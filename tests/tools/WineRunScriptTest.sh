#!/usr/bin/env bash
# tools/wine-run with stand-ins for Wine: the first run creates the prefix
# and says so on its error output, once, while the program's own output
# stays as it was; later runs say nothing of their own.
source "$(dirname "$0")/ScriptTestSupport.sh"

copy_scripts wine-run
log="$root/log"
stand_in wineboot <<STUB
#!/usr/bin/env bash
echo "wineboot \$*" >>"$log"
STUB
stand_in wine <<STUB
#!/usr/bin/env bash
echo "wine \$*" >>"$log"
echo "output of \$1"
STUB
stand_in wineserver <<<$'#!/usr/bin/env bash\n'
export WINEPREFIX="$root/prefix"

for run in 1 2 3; do
  DISPLAY=:7 "$project/tools/wine-run" program.exe >"$root/out$run" 2>"$root/err$run"
done
check "the first run says that it creates the prefix, and where" \
  grep -qx "wine-run: creating the Wine prefix in $WINEPREFIX (about half a minute, once)" "$root/err1"
check "and says only that" test "$(wc -l <"$root/err1")" = 1
check "the prefix is created once" test "$(grep -c '^wineboot' "$log")" = 1
for run in 1 2 3; do
  check "run $run gives the program's output unchanged" test "$(cat "$root/out$run")" = "output of program.exe"
done
check "later runs say nothing of their own" test ! -s "$root/err2" -a ! -s "$root/err3"

finish
