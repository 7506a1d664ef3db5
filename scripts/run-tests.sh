#!/bin/sh
# Installs what the tests need, builds everything (a compiler warning stops the build), then
# runs every test: the test programs, a short run of each fuzz target, and the harness
# contract check when the shared tools are beside the checkout.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh tests

# At most 6 parallel jobs (the machines are shared); BUILD_JOBS overrides.
jobs=${BUILD_JOBS:-$(nproc)}
[ -z "${BUILD_JOBS:-}" ] && [ "$jobs" -gt 6 ] && jobs=6

# Tests never need a screen or a sound card.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
# One scratch folder for this run, removed again when the script ends, however it ends: it
# holds the runtime folder when none is set, and the contract check's copies of the game.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

status=0
# The build has checked the includes already; say so again where CI shows it.
python3 scripts/check-layers.py || status=1
ctest --test-dir build --output-on-failure -j"$jobs" || status=1
./scripts/run-fuzz.sh || status=1

# The shared tools lie beside the checkout (PIPOLA_SHARED names another place).
shared=${PIPOLA_SHARED:-../shared}
# A copy of the shared folder may have lost its execute bits, so the check runs through python3.
if [ -f "$shared/tools/check-headless" ] && command -v python3 >/dev/null 2>&1; then
  echo "Checking the headless harness's contract"
  TMPDIR=$scratch python3 "$shared/tools/check-headless" build/game/pipola-headless build/game || status=1
fi

if [ "$status" -eq 0 ]; then echo "All tests passed"; else echo "Some tests FAILED"; fi
exit "$status"
