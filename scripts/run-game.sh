#!/bin/sh
# Installs what building and running pipola needs, builds the programs, then starts the game
# from its game folder.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh game
exec ./build/game/pipola
