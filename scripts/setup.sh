#!/usr/bin/env bash
# Installs what the editor needs from Debian's packages (when missing) and
# builds everything into build/. Safe to run again: it only does what is left.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-serialport-dev qt6-websockets-dev qt6-qpa-plugins qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev ccache
  nlohmann-json3-dev
  fonts-wqy-microhei
  xvfb xauth
  librsvg2-bin desktop-file-utils dpkg-dev file
  ser2net python3
  chromium
)
# The browser tests run on the Node already here (18 or newer), else Debian's.
command -v node >/dev/null || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

# The browser tests' npm packages, when missing or older than the lock file.
web=tests/web
if [ ! -d "$web/node_modules" ] || [ "$web/node_modules" -ot "$web/package-lock.json" ]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

# ccache serves unchanged sources from its cache, also to another clone of
# the repository (paths inside it are taken relative to it).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build
