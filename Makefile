# Tarnwick: one command to set up and start the game, one to test it.
JOBS ?= $(shell nproc)
RELEASE := build/release
TESTBUILD := build/test
FRAMES ?= 600

.PHONY: all deps build run test bench format clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

# The windowed front end comes later; until then the game runs headless.
run: build
	$(RELEASE)/tarnwick --headless --frames $(FRAMES) --log-events

test: deps
	cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON >/dev/null
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
