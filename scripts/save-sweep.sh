#!/bin/sh
# Saves every fixture and corpus file, with each numeric header field pushed
# to 0, -1, 1e-320, 1e8 and 1e300 (and the other variants SaveSweep.cpp
# names), converted to every writable format, and reads each save back,
# comparing it with the copy saved and the source's candela:
# ./scripts/save-sweep.sh [-v] [FILE|FOLDER ...]
# Prints how many saves were written but read back otherwise, refused with a
# reason, or clean; fails when any was written that reads back otherwise.
# The files are shared among SWEEP_JOBS processes (half the cores by default).
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)
SHARDS=${SWEEP_JOBS:-$(( (JOBS + 1) / 2 ))}
SWEEP="$ROOT/build/sweep"
cmake -S "$ROOT" -B "$SWEEP" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_GUI=OFF \
      -DORVANTA_BENCH=OFF >/dev/null
cmake --build "$SWEEP" -j "$JOBS" --target orvanta_save_sweep >/dev/null
status=0
k=0
while [ "$k" -lt "$SHARDS" ]; do
    "$SWEEP/tests/orvanta_save_sweep" --shard="$k/$SHARDS" "$@" > "$SWEEP/shard-$k.txt" 2>&1 &
    k=$((k + 1))
done
wait || status=1
# Each shard's findings, then the counts summed over the shards.
for f in "$SWEEP"/shard-*.txt; do
    sed -n '/^  [a-z]/p' "$f" | grep -v '^  [a-z ,]*:  *[0-9]*$' | grep -v '^  of these' || true
done
cat "$SWEEP"/shard-*.txt | awk '
    /^[0-9]+ files, / { files += $1; variants += $3; unread += substr($5, 2); saves += $8 }
    /written but reads back otherwise:/ { differs += $NF }
    /refused with a reason:/ { refused += $NF }
    /^  clean:/ { clean += $NF }
    /second save reads back otherwise:/ { second += $8; text += substr($13, 1) + 0 }
    END {
        printf "\n%d files, %d variants (%d not readable), %d saves:\n", files, variants, unread, saves
        printf "  written but reads back otherwise: %d\n", differs
        printf "  refused with a reason:            %d\n", refused
        printf "  clean:                            %d\n", clean
        printf "  of these, second save reads back otherwise: %d\n", second
        exit (differs > 0 || second > 0)
    }' || status=1
rm -f "$SWEEP"/shard-*.txt
exit $status
