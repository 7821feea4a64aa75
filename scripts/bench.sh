#!/bin/sh
# Builds optimised benchmarks (no sanitizers) and runs them.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
./scripts/install-deps.sh
BUILD="$ROOT/build/bench"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DORVANTA_TESTS=OFF \
      -DORVANTA_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)" --target orvanta_bench orvanta_view3d_bench \
      orvanta orvanta_bare_frame orvanta_startup_bench
# The diagram, sheet and 3D benchmarks draw through the toolkit: they need a
# display, which xvfb-run gives them.
xvfb-run -a "$BUILD/tests/bench/orvanta_bench" "$@"
xvfb-run -a "$BUILD/tests/bench/orvanta_view3d_bench" "$@"
# Start-up: the editor on the sample file against a bare frame, each to its
# first complete picture, in ORVANTA_STARTUP_ROUNDS rounds (21 by default).
exec xvfb-run -a "$BUILD/tests/bench/orvanta_startup_bench" "$BUILD/app/orvanta" \
     "$ROOT/samples/sample.ldt" "$BUILD/tests/bench/orvanta_bare_frame" "${ORVANTA_STARTUP_ROUNDS:-21}"
