#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (GUI tests under Xvfb).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

BUILD="$ROOT/build/test"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON \
      -DORVANTA_BENCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$BUILD"
xvfb-run -a ctest --output-on-failure -j "$JOBS"

# Bounded fuzzing of the file readers and writers with clang's libFuzzer,
# in a build of its own (ORVANTA_FUZZ_SECONDS per format, 30 by default).
FUZZ="$ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_GUI=OFF >/dev/null
cmake --build "$FUZZ" -j "$JOBS" --target fuzz_eulumdat fuzz_ies fuzz_tm14 fuzz_phillum fuzz_ostelux
"$ROOT/tests/fuzz/run.sh" "$FUZZ" "${ORVANTA_FUZZ_SECONDS:-30}"
