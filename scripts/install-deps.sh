#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, test and run the simulator.
# Only what is missing is installed, so running it again does nothing.
set -eu

packages="build-essential cmake make g++ qt6-base-dev qt6-base-dev-tools libgtest-dev \
libgmock-dev libbenchmark-dev fonts-wine fonts-dejavu-core xdg-utils \
qt6-translations-l10n desktop-file-utils appstream dpkg-dev file librsvg2-bin lintian groff-base \
man-db clang-14 libclang-rt-14-dev llvm-14 clang-format locales-all libc-l10n util-linux \
wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 lld-14 binaryen \
nodejs chromium"
# npm comes with some builds of node; Debian's own package only when none is there.
command -v npm >/dev/null 2>&1 || packages="$packages npm"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# The browser tests' driver, pinned by tests/web/package-lock.json, from the
# npm registry; it never downloads a browser of its own (Debian's chromium
# runs the tests).
install_web_test_driver() {
    web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
    if [ ! -f "$web_tests/node_modules/puppeteer-core/package.json" ] ||
        [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
        echo "Installation de puppeteer-core pour les tests du navigateur (npm ci)"
        (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
}

if [ -z "$missing" ]; then
    install_web_test_driver
    exit 0
fi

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
install_web_test_driver
