# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
CMAKE_FLAGS ?=
# Paths relative to the checkout, so that a fresh clone reuses the compiler cache.
export CCACHE_BASEDIR ?= $(CURDIR)

.PHONY: setup configure game play test test-main test-asan test-tsan bench format build web serve-web

setup:
	@bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

# Everything: the game, the tests and the benchmarks (what `make test` needs).
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game alone: a player needs none of the tests or benchmarks.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target railyard

# Opens the game window when a display is there; otherwise plays the headless demo.
play: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/railyard $(ARGS); \
	else echo "No display found: running the headless demo."; ./$(BUILD)/railyard demo $(ARGS); fi

# With a browser build (make web) in build-web, it is rebuilt and its tests (label web) run too.
test-main: build
	@if [ -d build-web ]; then $(MAKE) --no-print-directory web && cmake -S . -B $(BUILD) >/dev/null; fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Asan >/dev/null
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE slow

# Only the test binaries labelled "threads" are built and run under ThreadSanitizer.
test-tsan: setup
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Tsan >/dev/null
	cmake --build build-tsan -j $(JOBS) --target $$(cd build-tsan && ctest -N -L threads -LE slow | sed -n 's/^ *Test *#[0-9]*: //p')
	cd build-tsan && ctest --output-on-failure -j $(JOBS) -L threads -LE slow

test: test-main test-asan test-tsan

bench: build
	bash bench/run.sh $(BUILD)

format:
	find src tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

# The game for browsers in build-web/ (docs/web.md); serve-web serves it on http://127.0.0.1:8080/.
web:
	JOBS=$(JOBS) bash scripts/web/build.sh

serve-web:
	python3 web/serve.py build-web $(or $(PORT),8080)
