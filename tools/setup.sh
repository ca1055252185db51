#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian machine. Safe to run
# again: it only does what is missing.
set -euo pipefail
# Wine, the dependency cache and CMake all need a home folder.
export HOME="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/tools/common.sh"

packages=(
  cmake ninja-build g++ dpkg-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 xvfb xauth
  locales fonts-ipafont-gothic libc-bin
  libjpeg-dev libgtest-dev googletest libbenchmark-dev
)

# A package whose triggers are still to run (another apt run is going) is
# installed: its files are in place.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
    grep -qE '^install ok (installed|triggers-pending|triggers-awaited)$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sw_apt_get update -qq
  sw_apt_get install -y -qq "${missing[@]}" >/dev/null
fi

# Wine reports code page 932 only under a Japanese locale.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  echo "setup: generating ja_JP.UTF-8"
  grep -qx 'ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'ja_JP.UTF-8 UTF-8' | sw_sudo tee -a /etc/locale.gen >/dev/null
  sw_sudo locale-gen >/dev/null
fi

# libjpeg for mingw, built once from Debian's libjpeg-turbo sources.
deps="${SHEETWRIGHT_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/sheetwright}"
jpeg="$deps/mingw-libjpeg"
if [ ! -f "$jpeg/lib/libjpeg.a" ]; then
  echo "setup: building libjpeg for mingw into $jpeg"
  src_list=/etc/apt/sources.list.d/sheetwright-src.sources
  if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | sw_sudo tee "$src_list" >/dev/null
    else
      grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
        sw_sudo tee "${src_list%.sources}.list" >/dev/null
    fi
    sw_apt_get update -qq
  fi
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -qq libjpeg-turbo >/dev/null)
  srcdir="$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -1)"
  cmake -S "$srcdir" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$jpeg" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
    -DWITH_JPEG8=OFF -Wno-dev >/dev/null
  cmake --build "$work/build" --target install >/dev/null
fi
echo "setup: ready"
