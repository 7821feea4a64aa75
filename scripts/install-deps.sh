#!/bin/sh
# Installs what building, running and testing Orvanta need on Debian 12.
# Safe to run again: packages already present are not touched.
set -eu

PACKAGES="build-essential cmake pkg-config libwxgtk3.2-dev libglu1-mesa-dev \
xvfb xauth libcurl4-openssl-dev librsvg2-common googletest libgtest-dev \
libbenchmark-dev clang libclang-rt-dev zip unzip libcairo2-dev"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
