#!/bin/sh
# Runs every fuzz target for a bounded time: run.sh BUILD_DIR [SECONDS].
# Seeds are the project's fixtures, the inputs kept in tests/fuzz/regressions
# and, when present, the shared corpus; the dictionary of extreme numbers and
# format keys (extremes.dict) steers the mutations. What the fuzzer learns is
# kept in BUILD_DIR/fuzz-corpus for the next run, failing inputs go to
# BUILD_DIR/fuzz-artifacts.
# By default the first failing input stops the script. With FUZZ_KEEP_GOING=1
# every target runs its whole time, past any failing input it finds (each
# ends a run, and the next run takes the time left), and the script fails at
# the end if any was found.
# At the end it prints, per target, the executions and what was found (also
# in BUILD_DIR/fuzz-summary.txt).
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$1
SECONDS_EACH=${2:-30}
KEEP_GOING=${FUZZ_KEEP_GOING:-0}
SHARED="$ROOT/../shared/corpus"
FORMATS="eulumdat ies tm14 phillum ostelux"

seed() {   # seed FORMAT FIXTURE_DIR EXTENSION
    dir="$BUILD/fuzz-seeds/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    for from in "$ROOT/tests/fixtures/$2" "$ROOT/tests/fuzz/regressions/$1"; do
        if [ -d "$from" ]; then
            find "$from" -type f -exec cp {} "$dir/" \;
        fi
    done
    if [ -n "$3" ] && [ -d "$SHARED" ]; then
        i=0
        find "$SHARED" -type f -iname "*.$3" -size -200k | while read -r f; do
            i=$((i + 1))
            cp "$f" "$dir/corpus-$i"
        done
    fi
}

# The executions the runs of a target made, from their final statistics.
executions() {   # executions LOG
    sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$1" |
        awk '{ n += $1 } END { print n + 0 }'
}

seed eulumdat ldt ldt
seed ies ies ies
seed tm14 tm14 ""
seed phillum phillum ""
seed ostelux ostelux ""

mkdir -p "$BUILD/fuzz-artifacts"
SUMMARY="$BUILD/fuzz-summary.txt"
printf '%-10s %14s  %s\n' target executions found > "$SUMMARY"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
FAILED=""
for format in $FORMATS; do
    work="$BUILD/fuzz-corpus/$format"
    log="$BUILD/fuzz-$format.log"
    prefix="$BUILD/fuzz-artifacts/$format-"
    mkdir -p "$work"
    before=$(ls "$BUILD/fuzz-artifacts" | grep -c "^$format-" || true)
    echo "fuzzing $format for ${SECONDS_EACH}s"
    set -- -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -dict="$ROOT/tests/fuzz/extremes.dict" -artifact_prefix="$prefix" \
        "$work" "$BUILD/fuzz-seeds/$format"
    status=0
    : > "$log"
    if [ "$KEEP_GOING" = 1 ]; then
        end=$(($(date +%s) + SECONDS_EACH))
        left=$SECONDS_EACH
        while [ "$left" -gt 0 ]; do
            touch "$BUILD/fuzz-run-start"
            "$BUILD/tests/fuzz/fuzz_$format" -max_total_time="$left" "$@" 2>>"$log" && break
            status=1
            # A run that failed without keeping an input would only fail again.
            find "$BUILD/fuzz-artifacts" -newer "$BUILD/fuzz-run-start" | grep -q . || break
            left=$((end - $(date +%s)))
        done
    else
        "$BUILD/tests/fuzz/fuzz_$format" -max_total_time="$SECONDS_EACH" "$@" 2>"$log" || status=$?
    fi
    after=$(ls "$BUILD/fuzz-artifacts" | grep -c "^$format-" || true)
    found=$((after - before))
    runs=$(executions "$log")
    if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
        FAILED="$FAILED $format"
        what="$found failing input(s), see $BUILD/fuzz-artifacts/$format-*"
    else
        what="nothing"
    fi
    printf '%-10s %14s  %s\n' "$format" "$runs" "$what" >> "$SUMMARY"
    echo "fuzz_$format: $runs executions, found $what"
    if [ -n "$FAILED" ] && [ "$KEEP_GOING" != 1 ]; then
        tail -n 60 "$log"
        echo "fuzz_$format found a failing input: see $BUILD/fuzz-artifacts"
        cat "$SUMMARY"
        exit 1
    fi
done
echo
cat "$SUMMARY"
if [ -n "$FAILED" ]; then
    echo "fuzzing found failing inputs in:$FAILED (logs: $BUILD/fuzz-<target>.log)"
    exit 1
fi
echo "fuzzing finished: no failing input in any of the 5 targets"
