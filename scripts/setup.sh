#!/bin/sh
# Installs what this machine lacks (Debian 12), then configures and builds pipola into build/.
#   setup.sh game    only what building and running the programs needs; builds the programs
#   setup.sh tests   (the default) also what the tests, benchmarks and fuzz targets need; builds
#                    everything, with every compiler warning an error
#   setup.sh package what `setup.sh game` does, then also lintian, appstream and
#                    desktop-file-utils; builds the Debian package build/pipola_*.deb with cpack,
#                    checks its menu entries and AppStream metadata and has lintian look at it
# Safe to run again: only missing packages are installed and build/ is reused.
set -eu
cd "$(dirname "$0")/.."

GAME_PACKAGES="g++ cmake ninja-build pkg-config \
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libfreetype-dev libfontconfig-dev libpng-dev \
  fontconfig fonts-ipafont-gothic qt6-base-dev qt6-translations-l10n file dpkg-dev"
# (file and dpkg-dev: cpack's Debian package finds the libraries the programs link with them.)
PACKAGE_PACKAGES="lintian appstream desktop-file-utils"
TEST_PACKAGES="git python3 xvfb xauth xdotool clang libclang-rt-14-dev sox \
  libgtest-dev libgmock-dev libbenchmark-dev appstream desktop-file-utils"

mode=${1:-tests}
case "$mode" in
  game) PACKAGES=$GAME_PACKAGES ;;
  tests) PACKAGES="$GAME_PACKAGES $TEST_PACKAGES" ;;
  package) PACKAGES="$GAME_PACKAGES $PACKAGE_PACKAGES" ;;
  *) echo "usage: $0 [game|tests|package]" >&2; exit 2 ;;
esac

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

if [ "$mode" = game ] || [ "$mode" = package ]; then
  # A first build leaves the tests and benchmarks out; a build folder that already has them
  # (from the test set-up) keeps its settings, and only the programs are built either way.
  if [ -f build/CMakeCache.txt ]; then
    cmake -S . -B build
  else
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPIPOLA_BUILD_TESTS=OFF -DPIPOLA_BUILD_BENCHMARKS=OFF
  fi
  cmake --build build -j"$jobs" --target pipola_programs
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIPOLA_BUILD_TESTS=ON -DPIPOLA_BUILD_BENCHMARKS=ON -DPIPOLA_WARNINGS_AS_ERRORS=ON
  cmake --build build -j"$jobs"
fi

if [ "$mode" = package ]; then
  rm -f build/pipola_*.deb
  (cd build && cpack -G DEB)
  # The menu entries and AppStream components as the package installs them.
  unpacked=$(mktemp -d)
  trap 'rm -rf "$unpacked"' EXIT
  dpkg-deb -x build/pipola_*.deb "$unpacked"
  ./scripts/check-desktop-metadata.sh "$unpacked"
  # lintian's findings are printed for a look; only its errors stop the script.
  lintian --fail-on error --info build/pipola_*.deb
  ls -l build/pipola_*.deb
fi
