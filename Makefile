# Front door of the project. `make test` is what CI runs.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

# ON under `make test`: every optional part must build (see DRAGRACE_REQUIRE_ALL).
REQUIRE_ALL ?= OFF

.PHONY: all deps deps-play deps-web deps-fuzz deps-test build build-play build-ci test test-release test-ci \
        test-sanitize configure-sanitize test-web test-fuzz check-format tidy fuzz fuzz-build web web-build play \
        screenshots record-audio bench clean

all: build

deps:
	@scripts/install-deps.sh build

deps-play:
	@scripts/install-deps.sh build play

deps-web:
	@scripts/install-deps.sh build web
	@scripts/npm-ci.sh tests/e2e
	@scripts/npm-ci.sh src/platform/web/closure

deps-fuzz:
	@scripts/install-deps.sh build fuzz

# Everything `make test` builds and runs with: the game's, the browser's and clang's.
deps-test:
	@scripts/install-deps.sh build play web check
	@scripts/npm-ci.sh tests/e2e
	@scripts/npm-ci.sh src/platform/web/closure

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The desktop game needs SDL2, GLES and OpenAL; `make test` builds and tests it too.
build-play: deps-play
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# What CI runs: the format check; every test in an optimised GCC build held to the
# strict warnings (the ci preset: -Wconversion -Wsign-conversion -Wshadow
# -Wold-style-cast -Werror); again in a clang build under AddressSanitizer and
# UndefinedBehaviorSanitizer (float-to-int overflow included); then the browser build's
# checks; then half a minute of fuzzing the profile decoder. Every optional part must
# build, so a missing dependency fails the configure step instead of quietly running
# fewer tests.
test: REQUIRE_ALL = ON
test: check-format test-ci test-sanitize test-web test-fuzz

check-format: deps-test
	@scripts/check-format.sh

# clang-tidy's bugprone and performance checks (.clang-tidy) over every source, with
# the sanitize build's compile commands. A few minutes, so not part of `make test`.
tidy: configure-sanitize
	@scripts/clang-tidy.sh build/sanitize $(JOBS)

# A quick round in the build `make play` uses (lax warnings, optional parts may be missing).
test-release: build-play
	cd build/release && ctest $(CTEST_FLAGS) -LE web

build-ci: deps-test
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)

test-ci: build-ci
	cd build/ci && ctest $(CTEST_FLAGS) -LE web

# The compiler is chosen only when a build folder is first configured: a sanitize
# folder made by GCC before the switch to clang is made again.
configure-sanitize: deps-test
	@if [ -f build/sanitize/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' build/sanitize/CMakeCache.txt; then \
	  echo "build/sanitize was configured with another compiler; configuring it again with clang"; \
	  rm -rf build/sanitize; \
	fi
	cmake --preset sanitize >/dev/null

test-sanitize: configure-sanitize
	cmake --build --preset sanitize -j $(JOBS)
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_FLAGS) -LE web

# The browser build (WebAssembly + WebGL 2) in build/web; the site is build/web/site.
web-build: deps-web
	cmake --preset web -DDRAGRACE_REQUIRE_ALL=$(REQUIRE_ALL) >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves the game on http://127.0.0.1:8080; HOST=0.0.0.0 makes it reachable from a
# phone on the same network, PORT picks another port.
web: web-build
	node src/platform/web/serve.mjs build/web/site

# The WebAssembly dragsim gives the native CSV (against the ci build's), and the page
# works in Chromium.
test-web: build-ci web-build
	cd build/ci && ctest $(CTEST_FLAGS) -L web
	cd tests/e2e && DRAGRACE_REQUIRE_ALL=$(filter ON,$(REQUIRE_ALL)) node --test --test-concurrency=1 .

# The fuzz targets (clang, libFuzzer), the profile decoder and the JSON reader against
# the JSON library: `make fuzz` runs them side by side for
# FUZZ_SECONDS (default 600) each, from the committed seed corpora in fuzz/corpus/
FUZZ_SECONDS ?= 600
fuzz-build: deps-fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target profile_decode_fuzz json_read_fuzz

fuzz: fuzz-build
	scripts/fuzz.sh $(FUZZ_SECONDS)

test-fuzz: fuzz-build
	scripts/fuzz.sh 30

play: build-play
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "make play: no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the game cannot open its window."; \
	  echo "           Run it on a desktop, or 'make screenshots' to render it under Xvfb."; \
	elif [ ! -x build/release/src/platform/desktop/dragrace ]; then \
	  echo "make play: the desktop game was not built (SDL2, GLES or OpenAL missing: scripts/install-deps.sh play)"; \
	  exit 1; \
	else \
	  ./build/release/src/platform/desktop/dragrace; \
	fi

# Pictures of the game's screens under Xvfb, into build/screenshots/.
screenshots: build-play
	@scripts/screenshots.sh

# Races recorded with their sound and measured; spectrograms in build/screenshots/.
record-audio: build-play
	@scripts/record-race-audio.sh

bench: build-play
	./build/release/bench/dragrace_bench
	scripts/bench-report.sh build/release

clean:
	rm -rf build
