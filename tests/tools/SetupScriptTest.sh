#!/usr/bin/env bash
# tools/setup.sh with a stand-in apt-get while another package manager
# holds the lock: setup waits for it, a bounded time, and when the lock
# stays taken says plainly what happened and what to do; other failures of
# apt-get come through as apt-get gave them.
source "$(dirname "$0")/ScriptTestSupport.sh"

copy_scripts setup.sh
log="$root/log"
# Every package missing, the locale and the libjpeg build already there.
stand_in dpkg-query <<<$'#!/usr/bin/env bash\nexit 1'
stand_in locale <<<$'#!/usr/bin/env bash\necho ja_JP.utf8'
stand_in sudo <<<$'#!/usr/bin/env bash\nexec "$@"'
stand_in sleep <<STUB
#!/usr/bin/env bash
echo "sleep \$*" >>"$log"
STUB
# apt-get: "free", "locked N" (the first N calls find the lock taken) or
# "broken" (fails for another reason).
stand_in apt-get <<STUB
#!/usr/bin/env bash
echo "apt-get \$* (\$DEBIAN_FRONTEND, \$LC_ALL)" >>"$log"
read -r mode count <"$root/apt.mode"
calls=\$(grep -c '^apt-get' "$log")
if [ "\$mode" = locked ] && [ "\$calls" -le "\$count" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
if [ "\$mode" = broken ]; then
  echo "E: Unable to locate package xauth" >&2
  exit 100
fi
echo "W: a warning of apt-get" >&2
STUB
export SHEETWRIGHT_DEPS="$root/deps"
mkdir -p "$SHEETWRIGHT_DEPS/mingw-libjpeg/lib"
touch "$SHEETWRIGHT_DEPS/mingw-libjpeg/lib/libjpeg.a"

setup() {  # apt-get's mode; the result and the outputs are kept in $root
  echo "$1" >"$root/apt.mode"
  : >"$log"
  if SW_APT_LOCK_WAIT=10 bash "$project/tools/setup.sh" >"$root/out" 2>"$root/err"; then
    result=0
  else
    result=$?
  fi
}
calls() { grep -c "^$1" "$log" || true; }

setup free
check "with apt free, setup installs and is ready" test "$result" = 0 -a "$(tail -n 1 "$root/out")" = "setup: ready"
check "it updates, then installs what is missing" \
  test "$(grep -o '^apt-get [a-z]*' "$log" | tr '\n' ' ')" = "apt-get update apt-get install "
check "apt-get runs without questions" grep -q 'install .*xauth.* (noninteractive, C)$' "$log"
check "apt-get's warnings still show" grep -q 'W: a warning of apt-get' "$root/err"

setup "locked 2"
check "a lock taken for a while is waited for" test "$result" = 0 -a "$(tail -n 1 "$root/out")" = "setup: ready"
check "the wait is said once" test "$(grep -c 'waiting for it to finish' "$root/err")" = 1
check "apt-get is asked again every few seconds" test "$(calls apt-get)" = 4 -a "$(calls 'sleep 5')" = 2

setup "locked 1000"
check "a lock that stays taken fails setup" test "$result" != 0
check "after a bounded wait" test "$(calls apt-get)" = 3
check "saying that another package manager is running" grep -q 'another package manager .* is still running' "$root/err"
check "and what to do" grep -q 'Let it finish.*then' <(tr '\n' ' ' <"$root/err")
check "instead of apt's bare lock error" test "$(grep -c '^E:' "$root/err")" = 0
check "nothing is installed" test "$(calls 'apt-get install')" = 0

# What dpkg-query says of each package decides what is installed.
: >"$root/installed"
stand_in dpkg-query <<STUB
#!/usr/bin/env bash
status="\$(cat "$root/installed")"
[ -n "\$status" ] || exit 1
echo -n "\$status"
STUB
while IFS='|' read -r status wanted; do
  echo -n "$status" >"$root/installed"
  setup free
  if [ "$wanted" = installed ]; then
    check "a package whose status is \"$status\" counts as installed" test "$result" = 0 -a "$(calls apt-get)" = 0
  else
    check "a package whose status is \"$status\" is installed by setup" test "$result" = 0 -a "$(calls 'apt-get install')" = 1
  fi
done <<'CASES'
install ok installed|installed
install ok triggers-pending|installed
install ok triggers-awaited|installed
install ok half-configured|missing
install ok unpacked|missing
deinstall ok config-files|missing
|missing
CASES
stand_in dpkg-query <<<$'#!/usr/bin/env bash\nexit 1'

setup broken
check "another failure of apt-get fails setup" test "$result" != 0
check "at once" test "$(calls apt-get)" = 1
check "with apt-get's own message" grep -qx 'E: Unable to locate package xauth' "$root/err"
check "and no talk of a lock" test "$(grep -c 'package manager' "$root/err")" = 0

finish
