# Front door of the project. `make test` is what CI runs.
JOBS ?= $(shell nproc)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PHONY: all deps deps-play build test test-release test-sanitize play bench clean

all: build

deps:
	@scripts/install-deps.sh build

deps-play:
	@scripts/install-deps.sh build play

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Every test, once in an optimised build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
test: test-release test-sanitize

test-release: build
	cd build/release && ctest $(CTEST_FLAGS)

test-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	cd build/sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest $(CTEST_FLAGS)

play: build
	./build/release/src/demo

bench: build
	./build/release/bench/dragrace_bench

clean:
	rm -rf build
