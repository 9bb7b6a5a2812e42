# Front door of the project. `make test` is what CI runs.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: all deps deps-play deps-web deps-fuzz build build-play test test-release test-sanitize test-web test-fuzz fuzz fuzz-build web web-build play screenshots record-audio bench clean

all: build

deps:
	@scripts/install-deps.sh build

deps-play:
	@scripts/install-deps.sh build play

deps-web:
	@scripts/install-deps.sh build web
	@scripts/npm-ci.sh tests/e2e

deps-fuzz:
	@scripts/install-deps.sh build fuzz

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The desktop game needs SDL2, GLES and OpenAL; `make test` builds and tests it too.
build-play: deps-play
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Every test, once in an optimised build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the browser build's checks, then half a minute of
# fuzzing the profile decoder.
test: test-release test-sanitize test-web test-fuzz

test-release: build-play
	cd build/release && ctest $(CTEST_FLAGS) -LE web

test-sanitize: deps-play
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_FLAGS) -LE web

# The browser build (WebAssembly + WebGL 2) in build/web; the site is build/web/site.
web-build: deps-web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# Serves the game on http://127.0.0.1:8080; HOST=0.0.0.0 makes it reachable from a
# phone on the same network, PORT picks another port.
web: web-build
	node src/platform/web/serve.mjs build/web/site

# The WebAssembly dragsim gives the native CSV, and the page works in Chromium.
test-web: build web-build
	cd build/release && ctest $(CTEST_FLAGS) -L web
	cd tests/e2e && node --test --test-concurrency=1 .

# The profile decoder's fuzz target (clang, libFuzzer): `make fuzz` runs it for
# FUZZ_SECONDS (default 600) from the committed seed corpus in fuzz/corpus/.
FUZZ_SECONDS ?= 600
fuzz-build: deps-fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target profile_decode_fuzz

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

bench: build
	./build/release/bench/dragrace_bench

clean:
	rm -rf build
