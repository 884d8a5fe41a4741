# Thin front end over CMake. `make run` and `make test` do all the set-up.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	cd pictures && ../$(BUILD)/tilora

test: build
	sh scripts/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)

# The README's pictures, docs/screenshot-list.png and docs/screenshot-game.png,
# taken while the game is played under a private Xvfb.
.PHONY: screenshots
screenshots: build
	sh scripts/screenshots.sh $(BUILD) docs

# The game in PREFIX/bin, its manual page in PREFIX/share/man/man6 and the
# sample pictures in PREFIX/share/tilora/pictures (DESTDIR is honoured).
PREFIX ?= /usr/local

.PHONY: install
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Benchmarks: a Release build with the benchmark program, run in the game's
# window (a private Xvfb when no display answers). BENCH_ARGS go to Google
# Benchmark, e.g. BENCH_ARGS=--benchmark_filter=PLAY; by default each
# benchmark runs three times and the summary takes the median.
BENCH_BUILD ?= build-bench
BENCH_ARGS ?= --benchmark_repetitions=3 --benchmark_display_aggregates_only=true

.PHONY: bench
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTILORA_BENCH=ON -DTILORA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target tilora_bench
	sh scripts/with-xvfb.sh $(BENCH_BUILD)/bench/tilora_bench $(BENCH_ARGS)
