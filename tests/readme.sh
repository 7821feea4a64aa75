#!/bin/sh
# The README's first steps, as a newcomer takes them (run in the source
# folder):
#  - before its first section it says the editor starts in Spanish and
#    where the language is switched, in the menus of either language;
#  - no build folder is configured with two build types by the README and
#    the scripts: going from one to the other would rebuild everything.
set -u
status=0

opening=$(sed '/^## /q' README.md)
for words in "Spanish" "Ver > Idioma" "View > Language"; do
    if ! printf '%s\n' "$opening" | grep -qF "$words"; then
        echo "FAIL: the README does not say \"$words\" before its first section"
        status=1
    fi
done

# "folder type where" for every cmake line that names both; a script's
# folder variables (NAME="$ROOT/build/x") are read from the script.
configured() {
    for file in README.md scripts/*.sh; do
        grep -e '-B ' "$file" | grep 'CMAKE_BUILD_TYPE=' | while IFS= read -r line; do
            folder=$(printf '%s\n' "$line" | sed 's/.*-B "\{0,1\}\([^" ]*\).*/\1/')
            type=$(printf '%s\n' "$line" | sed 's/.*-DCMAKE_BUILD_TYPE=\([A-Za-z]*\).*/\1/')
            case $folder in
            \$*) folder=$(sed -n "s/^${folder#\$}=\"\\\$ROOT\\/\\([^\"]*\\)\"\$/\\1/p" "$file") ;;
            esac
            echo "${folder#./} $type $file"
        done
    done
}
clashes=$(configured | awk '{ if ($1 in type && type[$1] != $2) print $1 ": " type[$1] " in " where[$1] ", " $2 " in " $3; type[$1] = $2; where[$1] = $3 }')
if [ -n "$clashes" ]; then
    echo "FAIL: build folders configured with two build types:"
    echo "$clashes"
    status=1
fi
exit $status
