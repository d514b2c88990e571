#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and starts the simulator, installing first whatever Debian packages
# are missing (make and the compilers included).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
exec make run
