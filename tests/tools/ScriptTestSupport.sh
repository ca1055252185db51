# shellcheck shell=bash
# Sourced by the tests of the scripts in tools/: a scratch folder removed
# afterwards, a stand-in project holding copies of the scripts named, and
# check, which prints one line per case and counts the failures.
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0
check() {  # description, command...
  local what="$1"
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
finish() { exit $((failures > 0)); }

# $project/tools holds copies of the scripts named and the functions they
# share; $root/bin, first on PATH, is for stand-in commands.
project="$root/project"
mkdir -p "$project/tools" "$root/bin"
export PATH="$root/bin:$PATH"
copy_scripts() {  # script file names in tools/
  local name
  for name in common.sh "$@"; do cp "$source_dir/tools/$name" "$project/tools/$name"; done
}
# A stand-in command in $root/bin, from the text given on standard input.
stand_in() {  # name
  cat >"$root/bin/$1"
  chmod +x "$root/bin/$1"
}
