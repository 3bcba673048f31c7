#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the host need. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3
  g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libtinyxml2-dev rapidjson-dev libminizip-dev zlib1g-dev
  libssl-dev openssl libcurl4-openssl-dev curl unzip
  openjdk-17-jdk-headless
  libopencc-data opencc
  libcairo2-dev libpango1.0-dev libjpeg62-turbo-dev fonts-wqy-zenhei fontconfig
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
