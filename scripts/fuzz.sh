#!/bin/sh
# Fuzzes every file reader and writer for a given number of minutes each:
#   ./scripts/fuzz.sh [MINUTES]     (3 by default)
# in the clang build that scripts/test.sh fuzzes in (build/fuzz). Each target
# runs its whole time, past any failing input it finds; at the end the
# executions per target and what was found are printed (the failing inputs
# lie in build/fuzz/fuzz-artifacts: keep each as a regression case in
# tests/fuzz/regressions/<target>/ once its fault is understood).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
MINUTES=${1:-3}
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

FUZZ="$ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_GUI=OFF >/dev/null
cmake --build "$FUZZ" -j "$JOBS" --target fuzz_eulumdat fuzz_ies fuzz_tm14 fuzz_phillum fuzz_ostelux
FUZZ_KEEP_GOING=1 "$ROOT/tests/fuzz/run.sh" "$FUZZ" $((MINUTES * 60))
