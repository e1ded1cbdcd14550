#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, only where they are missing.
# Safe to run again: it does nothing when everything is already there.
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config
  zlib1g-dev libprotobuf-dev protobuf-compiler libjsoncpp-dev libtinyxml2-dev libcurl4-openssl-dev
  openjdk-17-jdk-headless
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libssl-dev clang libclang-rt-14-dev
  # renderer, desktop host and its window tests
  libcairo2-dev libpango1.0-dev libsdl2-dev fonts-wqy-zenhei xvfb xauth libxtst-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
