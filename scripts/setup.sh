#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git zip unzip
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libstb-dev
  libfreetype-dev libharfbuzz-dev
  nlohmann-json3-dev libfmt-dev
  libcurl4-openssl-dev libzip-dev libmpg123-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libpcre2-dev libidn2-dev libsodium-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-extra fonts-noto-cjk-extra fonts-noto-core
  ffmpeg xvfb xauth
  clang libclang-rt-dev
  libsecret-1-dev gnome-keyring dbus-bin
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js runs the platform test double; an existing install (any source) serves.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi

# npm packages of the platform test double (tests only), reinstalled when its lock file changes.
PLATFORM_DIR="$(cd "$(dirname "$0")/.." && pwd)/tests/platform"
PLATFORM_STAMP="$PLATFORM_DIR/node_modules/.lock-stamp"
if [ -f "$PLATFORM_DIR/package-lock.json" ] && ! cmp -s "$PLATFORM_DIR/package-lock.json" "$PLATFORM_STAMP"; then
  echo "setup: installing the platform test double's npm packages"
  (cd "$PLATFORM_DIR" && npm ci --prefer-offline --no-audit --no-fund)
  cp "$PLATFORM_DIR/package-lock.json" "$PLATFORM_STAMP"
fi
