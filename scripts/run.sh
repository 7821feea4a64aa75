#!/bin/sh
# Installs what is missing, builds the editor (optimised) and starts it on a
# sample file; further arguments are passed to the editor.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

BUILD="$ROOT/build/release"
echo "Building the editor in $BUILD..."
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target orvanta orvanta_rtables

echo "Starting $BUILD/app/orvanta on samples/sample.ldt"
exec "$BUILD/app/orvanta" "$ROOT/samples/sample.ldt" "$@"
