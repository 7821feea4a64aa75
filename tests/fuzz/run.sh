#!/bin/sh
# Runs every fuzz target for a bounded time: run.sh BUILD_DIR [SECONDS].
# Seeds are the project's fixtures and, when present, the shared corpus;
# what the fuzzer learns is kept in BUILD_DIR/fuzz-corpus for the next run.
# A crash stops the script with its input in BUILD_DIR/fuzz-artifacts.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$1
SECONDS_EACH=${2:-30}
SHARED="$ROOT/../shared/corpus"

seed() {   # seed FORMAT FIXTURE_DIR EXTENSION
    dir="$BUILD/fuzz-seeds/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    if [ -d "$ROOT/tests/fixtures/$2" ]; then
        find "$ROOT/tests/fixtures/$2" -type f -exec cp {} "$dir/" \;
    fi
    if [ -n "$3" ] && [ -d "$SHARED" ]; then
        i=0
        find "$SHARED" -type f -iname "*.$3" -size -200k | while read -r f; do
            i=$((i + 1))
            cp "$f" "$dir/corpus-$i"
        done
    fi
}

seed eulumdat ldt ldt
seed ies ies ies
seed tm14 tm14 ""
seed phillum phillum ""
seed ostelux ostelux ""

mkdir -p "$BUILD/fuzz-artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for format in eulumdat ies tm14 phillum ostelux; do
    work="$BUILD/fuzz-corpus/$format"
    mkdir -p "$work"
    echo "fuzzing $format for ${SECONDS_EACH}s"
    "$BUILD/tests/fuzz/fuzz_$format" -max_total_time="$SECONDS_EACH" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$BUILD/fuzz-artifacts/$format-" \
        "$work" "$BUILD/fuzz-seeds/$format" 2>"$BUILD/fuzz-$format.log" || {
        tail -n 60 "$BUILD/fuzz-$format.log"
        echo "fuzz_$format found a failing input: see $BUILD/fuzz-artifacts"
        exit 1
    }
    grep -E "^stat::number_of_executed_units|^Done" "$BUILD/fuzz-$format.log" || true
done
echo "fuzzing finished: no failing input in any of the 5 targets"
