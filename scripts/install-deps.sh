#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, test and run the simulator.
# Only what is missing is installed, so running it again does nothing.
#
# When another program holds the package manager (the automatic updates of
# a school computer at boot, another installation), it waits for it at most
# JUPITER_APT_WAIT seconds (default 600), saying so, then fails clearly.
# JUPITER_PACKAGES, JUPITER_DPKG_LOCK and JUPITER_APT_GET stand for the
# package list, the package manager's lock and apt-get in the script's tests.
set -eu

# `install-deps.sh web`: only what the browser pages are built with (make web),
# no Qt and no test tools.
web_only=false
[ "${1:-}" = web ] && web_only=true

packages=${JUPITER_PACKAGES:-"build-essential cmake make g++ qt6-base-dev qt6-base-dev-tools \
googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-wine fonts-dejavu-core xdg-utils \
qt6-translations-l10n desktop-file-utils appstream dpkg-dev file librsvg2-bin lintian groff-base \
man-db clang-14 libclang-rt-14-dev llvm-14 clang-format locales-all libc-l10n util-linux weston \
qt6-wayland shared-mime-info fonts-urw-base35 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 \
libclang-rt-14-dev-wasm32 lld-14 binaryen nodejs chromium zbar-tools unzip firefox-esr webkit2gtk-driver xvfb"}
if $web_only && [ -z "${JUPITER_PACKAGES:-}" ]; then
    packages="build-essential cmake make g++ clang-14 lld-14 llvm-14 wasi-libc libc++-14-dev-wasm32 \
libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen nodejs"
fi
# npm comes with some builds of node; Debian's own package only when none is there.
command -v npm >/dev/null 2>&1 || packages="$packages npm"
lock=${JUPITER_DPKG_LOCK:-/var/lib/dpkg/lock-frontend}
apt_get=${JUPITER_APT_GET:-apt-get}
wait_limit=${JUPITER_APT_WAIT:-600}

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# The browser tests' drivers (puppeteer-core for chromium and firefox-esr,
# selenium-webdriver for WebKitGTK, axe-core), pinned by
# tests/web/package-lock.json, from the npm registry; they never download a
# browser of their own (Debian's run the tests). Not for a list of packages
# of the script's tests.
install_web_test_driver() {
    [ -z "${JUPITER_PACKAGES:-}" ] || return 0
    ! $web_only || return 0
    web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
    installed=true
    for module in puppeteer-core selenium-webdriver axe-core; do
        [ -f "$web_tests/node_modules/$module/package.json" ] || installed=false
    done
    if [ "$installed" = false ] ||
        [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
        echo "Installation des pilotes des tests du navigateur (npm ci)"
        (cd "$web_tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    fi
}

if [ -z "$missing" ]; then
    install_web_test_driver
    exit 0
fi

echo "Installation des paquets manquants :$missing"
echo "Installing the missing packages:$missing"

# Whether a program holds the lock: the kernel lists every lock, taken with
# fcntl as apt and dpkg do or with flock, by the file's inode.
lock_held() {
    [ -e "$lock" ] || return 1
    inode=$(stat -c %i "$lock")
    grep -Eq "^[0-9]+: .* [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks
}

if lock_held; then
    echo "Le gestionnaire de paquets est occupé par un autre programme (mises à jour automatiques," \
        "autre installation) : attente de sa fin, au plus $wait_limit s…"
    echo "The package manager is busy with another program (automatic updates, another" \
        "installation): waiting for it to finish, at most $wait_limit s…"
    waited=0
    while lock_held; do
        if [ "$waited" -ge "$wait_limit" ]; then
            echo "Échec : le gestionnaire de paquets est toujours occupé après $wait_limit s ($lock)." \
                "Relancez la commande quand il aura fini." >&2
            echo "Failed: the package manager is still busy after $wait_limit s ($lock)." \
                "Run the command again once it has finished." >&2
            exit 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "Il faut être root (ou disposer de sudo) pour installer :$missing" >&2
    echo "Installing needs root (or sudo):$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt-get waits as well for a lock taken in between.
$as_root $apt_get -o DPkg::Lock::Timeout="$wait_limit" update -qq || true
# shellcheck disable=SC2086
$as_root $apt_get -o DPkg::Lock::Timeout="$wait_limit" install -y -qq --no-install-recommends $missing
install_web_test_driver
