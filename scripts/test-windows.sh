#!/usr/bin/env bash
# Cross-builds the core library, sw93172-cli and their tests for Windows with
# MinGW-w64 and runs the tests under Wine through CTest.
#
# Installs what is missing (mingw-w64, wine, wine64 and the pugixml source
# package, taken from the same Debian archive that apt already uses).
#
# Environment:
#   WINEPREFIX   the Wine prefix to use (default: a folder of its own under
#                ~/.cache, created on the first run)
#   SW_JOBS      parallel build and test jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-windows"
jobs=${SW_JOBS:-2}

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

bash scripts/setup.sh

missing=()
for p in mingw-w64 wine wine64 dpkg-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-windows: installing ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi

# pugixml is built from Debian's source package. The source entry names the
# same archive, suites and components as the binary entry apt already uses.
enable_debian_sources() {
  local list=/etc/apt/sources.list.d/sw93172-debian-src.sources
  [ -f "$list" ] && return 0
  local entry=""
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    entry=$(awk 'BEGIN { RS = ""; FS = "\n" }
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*\/debian([ \n\/]|$)/ { print; exit }' "$f")
    [ -n "$entry" ] && break
  done
  if [ -n "$entry" ]; then
    echo "$entry" | sed -e 's/^Types:.*/Types: deb-src/' -e '/^#/d' \
      | "${sudo[@]}" tee "$list" >/dev/null
  else
    # One-line format in sources.list.
    local line
    line=$(grep -hE '^deb +(\[[^]]*\] +)?[a-z]+://[^ ]*/debian/? ' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n 1 || true)
    if [ -z "$line" ]; then
      echo "test-windows: no Debian archive found in apt's sources" >&2
      exit 1
    fi
    list=/etc/apt/sources.list.d/sw93172-debian-src.list
    echo "deb-src${line#deb}" | "${sudo[@]}" tee "$list" >/dev/null
  fi
  echo "test-windows: enabled the source entry in $list"
  "${sudo[@]}" apt-get update -q
}

deps="$build/deps"
if ! compgen -G "$deps/pugixml-*/CMakeLists.txt" >/dev/null; then
  enable_debian_sources
  mkdir -p "$deps"
  (cd "$deps" && apt-get source -q pugixml)
fi

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/sw93172-wine}
export WINEDEBUG=-all
if [ ! -d "$WINEPREFIX" ]; then
  echo "test-windows: creating the Wine prefix $WINEPREFIX (once)"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi
# One Wine server for the whole run; every test starts much faster with it.
# Its helper services start now, outside CTest: started by the first test,
# they would keep that test's output open and CTest would wait forever.
wineserver -p || true  # fails when one already runs for this prefix
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

start=$(date +%s)
cmake --preset windows
cmake --build --preset windows -j "$jobs"
built=$(date +%s)
ctest --preset windows -j "$jobs"
tested=$(date +%s)
echo "test-windows: build $((built - start)) s, tests $((tested - built)) s," \
  "sw93172-cli.exe $(stat -c %s "$build/bin/sw93172-cli.exe") bytes"
