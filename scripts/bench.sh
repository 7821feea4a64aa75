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
      orvanta orvanta_bare_frame orvanta_startup_bench orvanta_ui_bench
# The diagram, sheet and 3D benchmarks draw through the toolkit: they need a
# display, which xvfb-run gives them.
xvfb-run -a "$BUILD/tests/bench/orvanta_bench" "$@"
xvfb-run -a "$BUILD/tests/bench/orvanta_view3d_bench" "$@"
# What the user waits for in the running editor, from the key or click to
# the settled screen, with one small photometry and with twenty large ones,
# in ORVANTA_UI_ROUNDS rounds (5 by default).
xvfb-run -a -s "-screen 0 1600x1200x24" "$BUILD/app/orvanta_ui_bench" --rounds "${ORVANTA_UI_ROUNDS:-5}"
# Start-up: the editor on the sample file against a bare frame, each to its
# first complete picture, in ORVANTA_STARTUP_ROUNDS rounds (21 by default).
exec xvfb-run -a "$BUILD/tests/bench/orvanta_startup_bench" "$BUILD/app/orvanta" \
     "$ROOT/samples/sample.ldt" "$BUILD/tests/bench/orvanta_bare_frame" "${ORVANTA_STARTUP_ROUNDS:-21}"
