#!/bin/sh
# Starts the program with a file on its command line that it must refuse at
# once, say why and end with an error:
#  - a pipe named like a photometric file, which would keep a reader waiting
#    for ever (the program would never show more than an empty window);
#  - a damaged file whose name is not UTF-8, which the toolkit's own copy of
#    the arguments drops (the program would start empty instead): its name
#    is shown with a replacement character.
set -u
program="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/pipe.ies"
latin1="$dir/$(printf 'caf\351.ldt')"
printf 'not a photometry\n' > "$latin1"
shown="$dir/$(printf 'caf\357\277\275.ldt')"
status=0

refused() {   # refused FILE WHAT TEXT: with FILE the program ends in an error saying TEXT
    ORVANTA_NONINTERACTIVE=1 XDG_CONFIG_HOME="$dir/config" timeout 60 "$program" "$1" \
        2>"$dir/err" >/dev/null
    ended=$?
    if [ "$ended" -eq 124 ]; then
        echo "FAIL: with $2 on the command line the program was still running after 60 s"
        status=1
    elif [ "$ended" -eq 0 ]; then
        echo "FAIL: with $2 on the command line the program ended without an error"
        status=1
    elif ! grep -qF "$3" "$dir/err"; then
        echo "FAIL: with $2 on the command line standard error did not say '$3' but:"
        cat "$dir/err"
        status=1
    else
        echo "ok: $2: $(grep -F "$3" "$dir/err" | head -n 1)"
    fi
}

# The reason in the language the program starts in, Spanish.
refused "$dir/pipe.ies" "a pipe" "$dir/pipe.ies: es una tubería, no un fichero"
refused "$latin1" "a name that is not UTF-8" "$shown cannot be read."
exit $status
