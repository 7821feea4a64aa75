#!/bin/sh
# Installs what is missing, then runs every test in three builds:
#  1. everything with AddressSanitizer and UndefinedBehaviorSanitizer, all
#     tests (the GUI tests under Xvfb, in a shuffled order);
#  2. the program, its GUI tests and the benchmarks optimised, without
#     sanitizers: the GUI tests run again (an optimised build shows faults
#     of lifetime and timing that the sanitizers hide), and the benchmarks
#     are compiled (scripts/bench.sh runs them);
#  3. a short fuzzing run of the file readers and writers in a clang build
#     (ORVANTA_FUZZ_SECONDS per format, 30 by default).
# A build that fails stops at once; failing tests are reported and the
# other runs still go ahead, and the script then ends with an error.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

FAILED=""

echo "== Sanitizer build: every test"
BUILD="$ROOT/build/test"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON \
      -DORVANTA_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
(
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cd "$BUILD"
    xvfb-run -a ctest --output-on-failure -j "$JOBS"
) || FAILED="$FAILED sanitizer-tests"

echo "== Optimised build: GUI tests and benchmarks"
OPT="$ROOT/build/test-optimised"
cmake -S "$ROOT" -B "$OPT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_SANITIZE=OFF \
      -DORVANTA_BENCH=ON >/dev/null
cmake --build "$OPT" -j "$JOBS" --target orvanta orvanta_gui_tests orvanta_bench orvanta_view3d_bench orvanta_ui_bench \
      orvanta_bare_frame orvanta_startup_bench
(
    cd "$OPT"
    xvfb-run -a ctest --output-on-failure -R '^gui'
) || FAILED="$FAILED optimised-gui-tests"

echo "== Fuzzing"
FUZZ="$ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DORVANTA_FUZZ=ON -DORVANTA_TESTS=OFF -DORVANTA_GUI=OFF >/dev/null
cmake --build "$FUZZ" -j "$JOBS" --target fuzz_eulumdat fuzz_ies fuzz_tm14 fuzz_phillum fuzz_ostelux
"$ROOT/tests/fuzz/run.sh" "$FUZZ" "${ORVANTA_FUZZ_SECONDS:-30}" || FAILED="$FAILED fuzzing"

if [ -n "$FAILED" ]; then
    echo "FAILED:$FAILED"
    exit 1
fi
echo "All tests passed."
