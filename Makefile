# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README:
#   make run   installs what is missing, builds and starts the simulator (ARGS=...)
#   make test  installs what is missing, builds and runs every test
BUILD_DIR ?= build
PACKAGE_DIR ?= $(BUILD_DIR)-pkg
JOBS ?= $(shell nproc)
# One configuration of $(BUILD_DIR) for every target that builds there
# (warnings are errors in the project's own builds), so that none of them
# builds again what another has built.
BUILD_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJUPITER_WERROR=ON
.DEFAULT_GOAL := build

.PHONY: deps configure build run test sanitize soak fuzz clean format screenshot chart accuracy package \
	web web-bench dist-web

deps:
	@sh scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(BUILD_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The simulator's options go in ARGS, quoted as on a command line:
#   make run ARGS='--date "2026-03-20 21:00" --seed 2'
ARGS ?=
run: build
	cd $(BUILD_DIR)/app && ./jupiter $(ARGS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(BUILD_DIR)-asan -DCMAKE_BUILD_TYPE=Debug -DJUPITER_WERROR=ON -DJUPITER_SANITIZE=ON
	cmake --build $(BUILD_DIR)-asan -j $(JOBS)
	cd $(BUILD_DIR)-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The long runs: a million random events on the window, a day of real time
# and ten thousand day steps, with their figures; then the same under the
# sanitizers (SOAK_SANITIZE=0 leaves that out).
SOAK_SANITIZE ?= 1
soak: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target window_soak
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/app/window_soak
	if [ "$(SOAK_SANITIZE)" = 1 ]; then \
		cmake -S . -B $(BUILD_DIR)-asan -DCMAKE_BUILD_TYPE=Debug -DJUPITER_WERROR=ON -DJUPITER_SANITIZE=ON && \
		cmake --build $(BUILD_DIR)-asan -j $(JOBS) --target window_soak && \
		QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
			$(BUILD_DIR)-asan/tests/app/window_soak; \
	fi

# The libFuzzer targets of tests/fuzz, built with clang in their own folder
# (the main build stays with g++), each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14
fuzz: deps
	CXX=$(FUZZ_CXX) cmake -S . -B $(BUILD_DIR)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DJUPITER_WERROR=ON -DJUPITER_FUZZ=ON
	cmake --build $(BUILD_DIR)-fuzz -j $(JOBS)
	sh tests/fuzz/run.sh $(BUILD_DIR)-fuzz $(FUZZ_SECONDS)

# Every C++ source and header, for clang-format and the repository's style.
FORMAT_SOURCES = $(shell find $(wildcard astro core app tests tools bench doc web) -path "*/node_modules" -prune \
	-o \( -name '*.cpp' -o -name '*.h' \) -print)

format:
	clang-format -i $(FORMAT_SOURCES)

# Fails, naming the lines, when a source is not as `make format` leaves it.
format-check: deps
	clang-format --dry-run -Werror $(FORMAT_SOURCES)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-asan $(BUILD_DIR)-fuzz

# The README's picture of the window, rendered offscreen at a fixed instant.
screenshot: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target jupiter-render
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/app/jupiter-render doc/screenshot.png 2023-12-15T21:00:00 150

# doc/jupiter-ephem.md's chart of the satellites over the nights of the help's worked
# example, rendered by rsvg-convert and brought down to a small palette by
# ImageMagick's convert.
chart: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target jupiter-ephem
	$(BUILD_DIR)/tools/jupiter-ephem/jupiter-ephem --format svg --from "2026-03-20 21:00" \
		--count 33 --seed 0 > $(BUILD_DIR)/chart.svg
	rsvg-convert --output $(BUILD_DIR)/chart.png $(BUILD_DIR)/chart.svg
	convert $(BUILD_DIR)/chart.png +dither -colors 96 PNG8:doc/chart.png

# How far the simulator's sky is from two independent ephemerides
# (python3-ephem, python3-astropy); by hand, not part of make test.
accuracy: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target jupiter-ephem
	/usr/bin/python3 scripts/accuracy.py --ephem $(BUILD_DIR)/tools/jupiter-ephem/jupiter-ephem

# The browser pages alone, $(WEB_BUILD_DIR)/web/jupiter.html and
# enseignant.html: one file each, with the simulator's core compiled to
# WebAssembly inside. They need no Qt: this build cannot even find it.
WEB_BUILD_DIR ?= $(BUILD_DIR)-web
web:
	@sh scripts/install-deps.sh web
	cmake -S . -B $(WEB_BUILD_DIR) $(BUILD_FLAGS) -DJUPITER_BUILD_GUI=OFF -DBUILD_TESTING=OFF \
		-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=TRUE
	cmake --build $(WEB_BUILD_DIR) -j $(JOBS) --target web

# The pages' figures (size, first drawn field, a refresh against the
# window's, idle processor), in headless chromium, on the full build's
# pages; not a test.
web-bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target jupiter_refresh_bench
	cd tests/web && node ../../bench/web_bench.mjs ../../$(BUILD_DIR)

# The pages as one zip for a USB stick or a school's server, with a note for
# the teacher (LISEZMOI.txt): $(BUILD_DIR)/jupiter-web-VERSION.zip.
dist-web: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target dist-web

# The Debian package, built under the prefix /usr that it installs into:
# $(PACKAGE_DIR)/jupiter_<version>_<arch>.deb. packaging/check-install.sh
# checks it and the installed tree.
package: deps
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB
