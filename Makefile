# Tarnwick: one command to set up and start the game, one to test it.
RELEASE := build/release
TESTBUILD := build/test
FUZZBUILD := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
ARGS ?=
BENCH_ARGS ?=
PREFIX ?= /usr/local
CONFIGURE = cmake -S . -G Ninja -Wno-dev

.PHONY: all deps build run install test goldens bench bench-check tour content fuzz fuzz-run format \
        format-check tidy clean

all: build

deps:
	@scripts/install-deps.sh

# Each target builds only what it runs.
build: deps
	$(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) --target tarnwick

# Opens the game's window; where no display can be opened it says so and plays headless.
# More flags in ARGS, e.g. `make run ARGS="--seed 7"`.
run: build
	$(RELEASE)/tarnwick $(ARGS)

# The optimised program, its content, a desktop entry and an icon under PREFIX (staged under
# DESTDIR when given, as packagers do).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)" --strip

test: deps
	$(CONFIGURE) -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON >/dev/null
	cmake --build $(TESTBUILD) --target all benchmarks
	cd $(TESTBUILD) && ctest --output-on-failure -j $$(nproc)

# Remakes the drawing tests' reference pictures (tests/gl/golden: the tour's main screens at
# 540 x 960, the interface and the sprayed car) from what the renderer draws now. Look at each
# one before committing it.
goldens: deps
	$(CONFIGURE) -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON >/dev/null
	cmake --build $(TESTBUILD) --target gl_tests
	cd $(TESTBUILD) && TARNWICK_UPDATE_GOLDEN=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/gl/mesa.supp \
		tests/gl_tests --gtest_filter='TourTest.TheMainScreens*:InterfaceDrawingTest.*:PaintDrawingTest.*'
	git status --short tests/gl/golden

bench: deps
	$(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) --target benchmarks
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b $(BENCH_ARGS) || exit 1; done

# Each benchmark run briefly for its own checks (no allocation in a frame, listeners run), as CI
# does; the times are not worth reading.
bench-check:
	TARNWICK_BENCH_SHORT=1 $(MAKE) bench

# Every screen and state of the game as the bot meets them on a fresh game, drawn off screen
# (no display needed) at 540 x 960: build/tour/NN <state>.png.
tour: build
	rm -rf build/tour
	$(RELEASE)/tarnwick --tour build/tour

# The generated content under assets/ (car models, pictures, colours, stickers), committed. The
# garage's pictures of the cars are drawn by the game's own renderer off screen (no display
# needed), then the cars are listed again with them.
content: deps
	python3 tools/make_content.py
	$(CONFIGURE) -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) --target tarnwick
	$(RELEASE)/tarnwick --assets assets --render-car-pictures assets/textures
	python3 tools/make_content.py

# The libFuzzer targets under fuzz/, built with Clang 16 and the sanitizers.
fuzz:
	@scripts/install-deps.sh fuzz
	$(CONFIGURE) -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-16 \
		-DTARNWICK_FUZZ=ON >/dev/null
	cmake --build $(FUZZBUILD) --target fuzzers

# Runs each target (or FUZZ_TARGET alone) for FUZZ_SECONDS on FUZZ_JOBS cores.
fuzz-run: fuzz
	@scripts/fuzz.sh $(FUZZBUILD)/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGET)

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

# The checks of .clang-tidy over every source under src/, on the Release build's compile commands.
tidy: build
	@scripts/install-deps.sh tidy
	run-clang-tidy-16 -quiet -clang-tidy-binary clang-tidy-16 -j $$(nproc) -p $(RELEASE) "$(CURDIR)/src/"

# Fails, naming each place, where a file is not formatted as `make format` leaves it.
format-check: deps
	clang-format --dry-run --Werror $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
