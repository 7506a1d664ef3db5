#!/bin/sh
# Makes the solver's runs of the test corpus again: tests/recordings/solver/ gets, for every stage
# of every shipped stage file, the run pipola-solve finds for each start of its default set (16
# seeds, or every combination of the enemies' facings where there are 16 or fewer), kept as a
# recording named FILE-STAGE-seedS.txt (with the version, the data files read, the seed and the
# state checks). Run it after a change to the play code or
# the stages that the corpus test reports, once the change is meant.
#
#     scripts/make-recordings.sh [BUILD_FOLDER]      (default: build)
#
# The hand-played sessions in tests/recordings/sessions/ were recorded with pipola --record and
# are not made here; record them again the same way when they no longer replay.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
game="$build/game"
out=tests/recordings/solver
[ -x "$game/pipola-solve" ] || { echo "make-recordings.sh: no $game/pipola-solve; build first" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for file in $(tr -d '\r' < "$game/stagelist.dat"); do
    "$game/pipola-solve" --data "$game" --jobs "$(nproc)" --write-scripts "$scratch" "$file"
done
rm -rf "$out"
mkdir -p "$out"
cp "$scratch"/*-seed*.txt "$out"/
echo "make-recordings.sh: $(ls "$out" | wc -l) runs in $out"
