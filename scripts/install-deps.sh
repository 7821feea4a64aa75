#!/bin/sh
# Installs what building, running and testing Orvanta need on Debian 12, and
# generates the locales that the language packs and the tests use.
# Safe to run again: what is already there is not touched.
#
# Not run as root, it uses `sudo -n`: it never waits for a password. When
# sudo would ask for one, it stops and prints the commands to run instead.
set -eu

PACKAGES="build-essential cmake pkg-config libwxgtk3.2-dev wx3.2-i18n libglu1-mesa-dev \
xvfb xauth libcurl4-openssl-dev librsvg2-common googletest libgtest-dev \
libbenchmark-dev clang libclang-rt-dev zip unzip locales libcairo2-dev poppler-utils libgtk-3-dev"

# The Spanish pack and the tests of locale-independent numbers need a
# locale with a decimal comma; the English pack uses the English ones.
LOCALES="es_ES.UTF-8 en_US.UTF-8 en_GB.UTF-8"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# `locale -a` lists es_ES.UTF-8 as es_ES.utf8.
has_locale() {
    want=$(echo "$1" | sed 's/\.UTF-8$/.utf8/')
    locale -a 2>/dev/null | grep -qx "$want"
}
missing_locales=""
for l in $LOCALES; do
    has_locale "$l" || missing_locales="$missing_locales $l"
done

[ -z "$missing" ] && [ -z "$missing_locales" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root() { "$@"; }
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root() { sudo -n "$@"; }
else
    echo "Orvanta needs packages or locales that are not installed, and this script" >&2
    echo "cannot become root without a password. Run as root:" >&2
    [ -n "$missing" ] && echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    for l in $missing_locales; do
        printf '%s\n' "  sed -i 's/^# *\\($l \\)/\\1/' /etc/locale.gen" >&2
    done
    [ -n "$missing_locales" ] && echo "  locale-gen" >&2
    echo "then run this command again." >&2
    exit 1
fi

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

missing_locales=""
for l in $LOCALES; do
    has_locale "$l" || missing_locales="$missing_locales $l"
done
if [ -n "$missing_locales" ]; then
    echo "Generating locales:$missing_locales"
    for l in $missing_locales; do
        # Enabled in /etc/locale.gen so that later runs of locale-gen keep it.
        if grep -q "^# *$l " /etc/locale.gen; then
            as_root sed -i "s/^# *\\($l \\)/\\1/" /etc/locale.gen
        elif ! grep -q "^$l " /etc/locale.gen; then
            echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        fi
    done
    as_root locale-gen >/dev/null
    for l in $missing_locales; do
        if ! has_locale "$l"; then
            echo "The locale $l could not be generated." >&2
            exit 1
        fi
    done
fi
