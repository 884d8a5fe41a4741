# SPDX-License-Identifier: MIT
# Thin front end over CMake. `make run` and `make test` do all the set-up:
# `make run` installs only what building and playing need, `make test` (and
# every other check, and `make deb`) also what the tests and the package need.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all deps test-deps configure build run test clean check check-format check-layout check-spdx

all: build

deps:
	@sh scripts/install-deps.sh

test-deps:
	@sh scripts/install-deps.sh --test

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	cd pictures && ../$(BUILD)/tilora

# The test libraries must be there before CMake looks for them. The pure
# tests run first, without a display (fast feedback); then every other test.
test: test-deps
	@$(MAKE) --no-print-directory build
	env -u DISPLAY ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -R '^pure\.'
	sh scripts/with-xvfb.sh ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -E '^pure\.'

clean:
	rm -rf $(BUILD)

# The house rules alone (make test runs them too): the format of every C++
# file (.clang-format), the direction of the includes between the game's
# files (README.md, "How the code is laid out") and the licence line of
# every source file.
check: check-format check-layout check-spdx

check-format: test-deps
	sh scripts/check-format.sh

check-layout:
	sh scripts/check-layout.sh

check-spdx:
	sh scripts/check-spdx.sh

# The README's pictures, docs/screenshot-list.png, -game.png, -menu.png and
# -won.png, taken while the game is played under a private Xvfb.
.PHONY: screenshots
screenshots: test-deps build
	sh scripts/screenshots.sh $(BUILD) docs

# The game and its launcher in PREFIX/games, the sample pictures in
# PREFIX/share/games/tilora/pictures, the manual page, the menu entry, the
# icons and the AppStream data in PREFIX/share (DESTDIR is honoured).
PREFIX ?= /usr/local

.PHONY: install
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Benchmarks: a Release build with the benchmark program, run in the game's
# window (a private Xvfb when no display answers). BENCH_ARGS go to Google
# Benchmark, e.g. BENCH_ARGS=--benchmark_filter=PLAY; by default each
# benchmark runs three times and the summary takes the median. The solver's
# own --solver_bound_mnodes=N sets the millions of nodes (default 20) the
# optimal search spends on each far board's lower bound, and
# --solver_shared_seconds=S the time (default 10) each of the forty shared
# boards (bench/data/) is given after its first answer.
BENCH_BUILD ?= build-bench
BENCH_ARGS ?= --benchmark_repetitions=3 --benchmark_display_aggregates_only=true

.PHONY: bench bench-build bench-check
bench-build: test-deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DTILORA_BENCH=ON -DTILORA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j$(JOBS) --target tilora_bench

bench: bench-build
	sh scripts/with-xvfb.sh $(BENCH_BUILD)/bench/tilora_bench $(BENCH_ARGS)

# The benchmark program built and every benchmark run briefly, once: it
# fails when an operation reports an error (a slide that did not slide, a
# Save that wrote nothing), never because of a time. For CI: the forty
# shared boards are given 1 s each after their first answer.
BENCH_CHECK_ARGS ?= --benchmark_min_time=0.001 --benchmark_repetitions=1 --solver_bound_mnodes=1 --solver_shared_seconds=1
bench-check: bench-build
	sh scripts/with-xvfb.sh $(BENCH_BUILD)/bench/tilora_bench $(BENCH_CHECK_ARGS) > $(BENCH_BUILD)/bench-check.log || { cat $(BENCH_BUILD)/bench-check.log; exit 1; }
	@echo "bench-check: every benchmark ran without an error (times in $(BENCH_BUILD)/bench-check.log, not judged)"

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder, run under Xvfb (make test-asan). Every sanitized
# process, the game started by the end-to-end tests included, writes its
# AddressSanitizer and LeakSanitizer reports into $(ASAN_BUILD)/sanitizer-reports;
# any report there fails the run, even one from a process that no test
# watched. UBSan (built with -fno-sanitize-recover) ends the process with
# status 1; GCC's UBSan runtime prints its report on stderr whatever log_path
# says, so the failing test shows it.
# Mesa unloads its DRI driver when GLUT closes the display at exit, before
# LeakSanitizer looks; preloading the driver keeps it mapped, so its own
# leaks carry its name and tests/lsan.supp can match them (the preload puts
# the driver before libasan, hence verify_asan_link_order=0).
ASAN_BUILD ?= build-asan
ASAN_REPORTS = $(abspath $(ASAN_BUILD))/sanitizer-reports
DRI_DRIVER ?= $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so))
SANITIZER_ENV = \
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:verify_asan_link_order=0:log_path=$(ASAN_REPORTS)/report \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:log_path=$(ASAN_REPORTS)/report \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
  LD_PRELOAD=$(DRI_DRIVER)

.PHONY: test-asan
test-asan: test-deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTILORA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	@test -n "$(DRI_DRIVER)" || { echo "test-asan: Mesa's swrast_dri.so is missing (libgl1-mesa-dri)" >&2; exit 1; }
	rm -rf $(ASAN_REPORTS) && mkdir -p $(ASAN_REPORTS)
	@status=0; \
	sh scripts/with-xvfb.sh env $(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) || status=$$?; \
	if [ -n "$$(ls -A $(ASAN_REPORTS))" ]; then \
	  for f in $(ASAN_REPORTS)/*; do echo "==== $$f"; cat "$$f"; done; \
	  echo "test-asan: sanitizer findings, see above" >&2; status=1; \
	else echo "test-asan: no sanitizer findings"; fi; \
	exit $$status

# libFuzzer targets for the game's readers (fuzz/), built with clang++ in
# their own folder; each runs FUZZ_SECONDS and reports how many inputs it
# ran. What they find stays in $(FUZZ_BUILD) (corpus, crashing inputs, logs).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++
FUZZ_TARGETS ?= picture_file scan_names puzzle_file puzzle_pointer solve_line best_counts settings_file

.PHONY: fuzz
fuzz: test-deps
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX)
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The Debian packages, tilora_<version>_<arch>.deb and the photo importer's
# tilora-import_<version>_<arch>.deb in this folder, made by CPack from a
# build of its own without the tests (desktop/, cmake/Package.cmake).
# Install them with `sudo apt install ./tilora_*.deb ./tilora-import_*.deb`.
DEB_BUILD ?= build-deb

# The compiler and linker flags are Debian's (dpkg-buildflags), with all
# its hardening; they are taken when $(DEB_BUILD) is first configured.
.PHONY: deb
deb: test-deps
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTILORA_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(DEB_BUILD) -j$(JOBS)
	sh desktop/build-package.sh $(DEB_BUILD) $(DEB_BUILD)/package
	rm -f tilora_*.deb tilora-import_*.deb
	cp $(DEB_BUILD)/package/*.deb .
	@ls tilora_*.deb tilora-import_*.deb

# tilora-import against ImageMagick on a 24-megapixel JPEG: time and peak
# memory of each, in the same run (figures: docs/performance.md).
IMPORT_BENCH_RUNS ?= 5

.PHONY: bench-import
bench-import: test-deps
	@$(MAKE) --no-print-directory build
	sh bench/import-bench.sh $(BUILD)/tilora-import $(IMPORT_BENCH_RUNS)
