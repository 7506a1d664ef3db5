#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each briefly on its seed corpus. FUZZ_SECONDS is the budget for all
# of them together (default 24).
set -eu
cd "$(dirname "$0")/.."

# At most 6 parallel jobs (the machines are shared); BUILD_JOBS overrides.
jobs=${BUILD_JOBS:-$(nproc)}
[ -z "${BUILD_JOBS:-}" ] && [ "$jobs" -gt 6 ] && jobs=6
budget=${FUZZ_SECONDS:-24}
dir=${FUZZ_BUILD_DIR:-build-fuzz}

# -O1 with line tables only: quick to build, and the sanitizers' reports still name lines.
flags="-O1 -gline-tables-only -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DPIPOLA_FUZZ=ON -DPIPOLA_BUILD_EDITOR=OFF -DPIPOLA_BUILD_TESTS=OFF -DPIPOLA_BUILD_BENCHMARKS=OFF \
  -DPIPOLA_GAME_DIR="$PWD/$dir/game" >/dev/null
cmake --build "$dir" -j"$jobs" --target fuzz_all

targets=$(ls $dir/fuzz/ 2>/dev/null | grep '^fuzz_' | grep -v '\.' || true)
count=$(echo "$targets" | grep -c . || true)
if [ "$count" -eq 0 ]; then echo "No fuzz targets"; exit 0; fi
each=$((budget / count))
[ "$each" -lt 5 ] && each=5

status=0
for t in $targets; do
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$t" ]; then cp -r "fuzz/corpus/$t/." "$work/"; fi
  echo "Fuzzing $t for $each s"
  if ! "$dir/fuzz/$t" -max_total_time="$each" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/$t-" "$work" >"$dir/$t.log" 2>&1; then
    echo "FAILED: $t (see $dir/$t.log)"
    tail -n 40 "$dir/$t.log"
    status=1
  else
    tail -n 1 "$dir/$t.log"
  fi
  rm -rf "$work"
done
exit "$status"
