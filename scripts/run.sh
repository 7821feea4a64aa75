#!/bin/sh
# Installs what is missing, builds the editor and starts it on a sample file.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

./scripts/install-deps.sh

BUILD="$ROOT/build/release"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"

if [ -x "$BUILD/app/orvanta" ]; then
    exec "$BUILD/app/orvanta" "$ROOT/samples/sample.ldt" "$@"
fi
echo "The editor is not part of this build yet; the core library was built."
