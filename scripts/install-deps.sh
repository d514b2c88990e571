#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, test and run the simulator.
# Only what is missing is installed, so running it again does nothing.
set -eu

packages="build-essential cmake make g++ qt6-base-dev qt6-base-dev-tools libgtest-dev \
libgmock-dev libbenchmark-dev fonts-wine fonts-dejavu-core xdg-utils \
qt6-translations-l10n desktop-file-utils appstream dpkg-dev file librsvg2-bin lintian groff-base \
man-db clang-14 libclang-rt-14-dev llvm-14 clang-format locales-all weston qt6-wayland"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installation des paquets manquants :$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "Il faut être root (ou disposer de sudo) pour installer :$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq || true
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
