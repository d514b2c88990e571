#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the simulator and runs every test, installing first whatever Debian
# packages are missing (make and the compilers included). Needs no display.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
exec make test
