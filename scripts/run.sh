#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and starts the simulator, installing first whatever Debian packages
# are missing (make and the compilers included). Its arguments are the
# simulator's own, passed on as they are:
#   sh scripts/run.sh --date "2026-03-20 21:00" --seed 2
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
make build
cd "${BUILD_DIR:-build}/app"
exec ./jupiter "$@"
