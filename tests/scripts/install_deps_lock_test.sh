#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/install-deps.sh and a package manager held by another program: a
# lock held with flock, on a lock file of the test's own, and a package
# that is not installed. Held throughout, the script waits its bounded time
# saying why, then fails clearly without calling apt-get; released during
# the wait, it goes on to apt-get (a stand-in that records its arguments).
#
#   sh tests/scripts/install_deps_lock_test.sh SOURCE_DIR
set -eu

root=$1
work=$(mktemp -d)
holder=""
trap 'if [ -n "$holder" ]; then kill "$holder" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "install_deps_lock_test: $*" >&2
    failures=$((failures + 1))
}

lock=$work/lock-frontend
: >"$lock"
cat >"$work/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$(dirname "$0")/apt-get.calls"
STUB
chmod +x "$work/apt-get"

run() {
    JUPITER_PACKAGES=jupiter-test-not-a-package JUPITER_DPKG_LOCK=$lock \
        JUPITER_APT_GET=$work/apt-get JUPITER_APT_WAIT=$1 sh "$root/scripts/install-deps.sh" \
        >"$work/out" 2>&1
}

# Held for longer than the script waits.
flock --no-fork "$lock" sleep 30 &
holder=$!
while ! grep -q ":$(stat -c %i "$lock") " /proc/locks; do sleep 0.1; done
start=$(date +%s)
if run 2; then
    fail "the script succeeded while the lock was held"
fi
elapsed=$(($(date +%s) - start))
[ "$elapsed" -ge 2 ] || fail "the script gave up after ${elapsed} s, before its 2 s"
[ "$elapsed" -le 10 ] || fail "the script waited ${elapsed} s, beyond its 2 s"
for line in "Installation des paquets manquants : jupiter-test-not-a-package" \
    "Installing the missing packages: jupiter-test-not-a-package" \
    "Le gestionnaire de paquets est occupé" "The package manager is busy" \
    "au plus 2 s" "at most 2 s" \
    "Échec : le gestionnaire de paquets est toujours occupé après 2 s ($lock)" \
    "Failed: the package manager is still busy after 2 s ($lock)"; do
    grep -qF -- "$line" "$work/out" || fail "no line \"$line\" in: $(cat "$work/out")"
done
[ ! -e "$work/apt-get.calls" ] || fail "apt-get ran while the lock was held"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=""

# Released a second into the wait (only as root: otherwise the script asks
# sudo for apt-get).
if [ "$(id -u)" -eq 0 ]; then
    flock --no-fork "$lock" sleep 1 &
    holder=$!
    while ! grep -q ":$(stat -c %i "$lock") " /proc/locks; do sleep 0.1; done
    run 20 || fail "the script failed once the lock was released: $(cat "$work/out")"
    grep -q "The package manager is busy" "$work/out" || fail "the script did not say it waited"
    grep -q "install -y -qq --no-install-recommends jupiter-test-not-a-package" \
        "$work/apt-get.calls" || fail "apt-get was not asked for the package"
    holder=""
fi

[ "$failures" -eq 0 ] || exit 1
echo "install_deps_lock_test: waits, says why, fails clearly, goes on once released"
