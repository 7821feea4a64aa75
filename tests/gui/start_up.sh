#!/bin/sh
# Starts the program on a photometry and ends it at its first picture: by
# then it has not loaded an OpenGL driver (GTK would have, as it opened the
# display; the 3D views load one when the first is built, after that
# picture). The first start of all measures the pages, 3D view included,
# before its first picture: the start checked is the next one. A system
# without a driver to load passes as well.
set -u
program="$1"
sample="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
start() {   # start [ENV...]: runs the program to its first picture; false when it fails
    env -u GDK_GL "$@" ORVANTA_EXIT_AT_FIRST_PICTURE=1 ORVANTA_NONINTERACTIVE=1 XDG_CONFIG_HOME="$dir/config" \
        timeout 120 "$program" "$sample" >/dev/null 2>"$dir/err"
    ended=$?
    if [ "$ended" -ne 0 ]; then
        echo "FAIL: the program did not end at its first picture (status $ended):"
        cat "$dir/err"
        return 1
    fi
}
start || exit 1
start LD_DEBUG=files LD_DEBUG_OUTPUT="$dir/ld" || exit 1
if ! ls "$dir"/ld.* >/dev/null 2>&1; then
    echo "FAIL: the loader wrote no trace of the libraries it loaded"
    exit 1
fi
loaded=$(grep -h "calling init:.*_dri\.so" "$dir"/ld.* | head -n 1)
if [ -n "$loaded" ]; then
    echo "FAIL: an OpenGL driver was loaded before the first picture:"
    echo "$loaded"
    exit 1
fi
echo "ok: no OpenGL driver loaded before the first picture"
