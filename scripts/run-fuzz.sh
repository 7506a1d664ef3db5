#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each briefly on its seed corpus. FUZZ_SECONDS is the budget for all
# of them together (default 24).
set -eu
cd "$(dirname "$0")/.."

jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
budget=${FUZZ_SECONDS:-24}

flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DPIPOLA_FUZZ=ON -DPIPOLA_BUILD_EDITOR=OFF -DPIPOLA_BUILD_BENCHMARKS=OFF \
  -DPIPOLA_GAME_DIR="$PWD/build-fuzz/game" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_all

targets=$(ls build-fuzz/fuzz/ 2>/dev/null | grep '^fuzz_' | grep -v '\.' || true)
count=$(echo "$targets" | grep -c . || true)
if [ "$count" -eq 0 ]; then echo "No fuzz targets"; exit 0; fi
each=$((budget / count))
[ "$each" -lt 5 ] && each=5

status=0
for t in $targets; do
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$t" ]; then cp -r "fuzz/corpus/$t/." "$work/"; fi
  echo "Fuzzing $t for $each s"
  if ! "build-fuzz/fuzz/$t" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/$t-" "$work" >"build-fuzz/$t.log" 2>&1; then
    echo "FAILED: $t (see build-fuzz/$t.log)"
    tail -n 40 "build-fuzz/$t.log"
    status=1
  else
    tail -n 1 "build-fuzz/$t.log"
  fi
  rm -rf "$work"
done
exit "$status"
