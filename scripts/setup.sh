#!/usr/bin/env bash
# Installs the Debian packages the project needs to build and test, and only
# those that are missing. Prints what it installs. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang            # build tools (clang for the fuzz preset)
  libclang-rt-14-dev                     # sanitizer and libFuzzer runtimes for clang
  qt6-base-dev                           # Qt 6 Widgets, Network, Test
  libpugixml-dev                         # XML documents
  libcli11-dev nlohmann-json3-dev        # command-line tool
  libgtest-dev libgmock-dev              # core tests
  libbenchmark-dev                       # benchmarks
  fonts-dejavu-core                      # a font for offscreen GUI tests and screenshots
  clang-format clang-tidy                # style checks (scripts/format.sh, scripts/lint.sh)
  tshark                                 # independent EtherNet/IP dissector for the request test
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all required packages are installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# tshark's package asks whether non-root users may capture; answer no.
echo "wireshark-common wireshark-common/install-setuid boolean false" |
  "${sudo[@]}" debconf-set-selections
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
