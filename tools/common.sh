# shellcheck shell=bash
# Shell functions the scripts of tools/ share; sourced, not run. Messages
# begin with the name of the script that sources this.

sw_name() { basename "$0" .sh; }

# The number of jobs for builds and test runs: SHEETWRIGHT_JOBS when set (a
# positive whole number; leading zeros are ignored, and anything above 1024
# counts as 1024, which is no limit on any machine), else every core.
# Anything else is refused, so a typing slip does not quietly use the whole
# machine.
sw_jobs() {
  local jobs="${SHEETWRIGHT_JOBS:-}"
  if [ -z "$jobs" ]; then
    nproc
    return 0
  fi
  local digits="${jobs#"${jobs%%[!0]*}"}"
  if [[ ! "$jobs" =~ ^[0-9]+$ ]] || [ -z "$digits" ]; then
    echo "$(sw_name): SHEETWRIGHT_JOBS must be a positive whole number of jobs (such as 2), not \"$jobs\"" >&2
    return 2
  fi
  # Compared as text first: bash arithmetic on a long number would overflow.
  if [ "${#digits}" -gt 4 ] || [ "$digits" -gt 1024 ]; then
    echo 1024
    return 0
  fi
  echo "$digits"
}

# Runs a command as root: directly when already root, else through sudo.
sw_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get as root, non-interactive, waiting while another package manager
# holds apt's or dpkg's lock: up to SW_APT_LOCK_WAIT seconds (default 300),
# then a plain message instead of apt's bare lock error. apt-get's own
# DPkg::Lock::Timeout does not cover the package lists' lock that update
# takes (Debian 12), so the wait is done here, for both. The messages are
# read in the C locale, where they are known.
sw_apt_get() {
  local errors tries waited=no
  errors="$(mktemp)"
  tries=$(( (${SW_APT_LOCK_WAIT:-300} + 4) / 5 ))
  while :; do
    if sw_sudo env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get "$@" 2>"$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock' "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if [ "$tries" -le 0 ]; then
      rm -f "$errors"
      echo "$(sw_name): another package manager (apt, dpkg, or an automatic update) is still running, so nothing" >&2
      echo "$(sw_name): could be installed. Let it finish, or close the program that is installing software, then" >&2
      echo "$(sw_name): run this command again." >&2
      return 1
    fi
    if [ "$waited" = no ]; then
      echo "$(sw_name): another package manager is running: waiting for it to finish (up to ${SW_APT_LOCK_WAIT:-300} s)" >&2
      waited=yes
    fi
    tries=$((tries - 1))
    sleep 5
  done
}
