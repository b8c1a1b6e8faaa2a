#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# while (FUZZ_SECONDS, default 30). Exits non-zero when a target crashes or
# fails to build. Crash inputs are left in build-fuzz/fuzz-artifacts/.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-fuzz}"
SECONDS_EACH="${FUZZ_SECONDS:-30}"
JOBS="${JOBS:-4}"

cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDORV_FUZZ=ON -DDORV_TESTS=ON -DDORV_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS" --target fuzz_plist fuzz_settings

status=0
for target in plist settings; do
  corpus="$BUILD/fuzz-corpus/$target"
  artifacts="$BUILD/fuzz-artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  # The committed seeds stay untouched; new inputs go to the build tree.
  echo "fuzz: running fuzz_$target for ${SECONDS_EACH}s"
  if ! "$BUILD/tests/fuzz/fuzz_$target" \
      -max_total_time="$SECONDS_EACH" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$artifacts" -print_final_stats=1 \
      "$corpus" "$ROOT/tests/fuzz/corpus/$target"; then
    echo "fuzz: fuzz_$target found a failure; inputs in $artifacts" >&2
    status=1
  fi
done
exit $status
