#!/bin/sh
# Sets up and builds pipola, then starts it from its game folder.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec ./build/game/pipola
