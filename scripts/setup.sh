#!/bin/sh
# Installs what this machine lacks for building pipola (Debian 12), then configures and
# builds it into build/. Safe to run again: only missing packages are installed.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="g++ make cmake ninja-build pkg-config git python3 \
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libfreetype-dev libfontconfig-dev libpng-dev \
  fontconfig fonts-ipafont-gothic qt6-base-dev xvfb xauth xdotool \
  clang libclang-rt-14-dev sox libgtest-dev libgmock-dev libbenchmark-dev"

missing=""
for p in $PACKAGES; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  # Given on apt-get's own command line: sudo does not pass the environment on.
  APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get"
  # A fresh machine has no package lists yet.
  if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1; then
    $APT update
  fi
  # shellcheck disable=SC2086
  if ! $APT install -y --no-install-recommends $missing; then
    $APT update
    # shellcheck disable=SC2086
    $APT install -y --no-install-recommends $missing
  fi
fi

# At most 6 parallel jobs (the machines are shared); BUILD_JOBS overrides.
jobs=${BUILD_JOBS:-$(nproc)}
[ -z "${BUILD_JOBS:-}" ] && [ "$jobs" -gt 6 ] && jobs=6
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
