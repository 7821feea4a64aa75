#!/bin/sh
# Starts a copy of the program in a folder without language packs: it must
# end with a non-zero status and say why, instead of ending silently.
set -u
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$program" "$dir/orvanta"
ORVANTA_NONINTERACTIVE=1 XDG_CONFIG_HOME="$dir/config" "$dir/orvanta" 2>"$dir/err" >/dev/null
status=$?
if [ "$status" -eq 0 ]; then
    echo "FAIL: the program started without any language pack"
    exit 1
fi
if ! grep -q "language pack" "$dir/err"; then
    echo "FAIL: no message about the language packs; standard error was:"
    cat "$dir/err"
    exit 1
fi
echo "ok: status $status, message: $(grep 'language pack' "$dir/err" | head -1)"
