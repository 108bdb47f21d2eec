# Thin wrapper over CMake. `make demo` and `make test` are the two set-up commands.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
# Warnings are fatal in the builds the project checks itself with (test, bench,
# fuzz, windows, the page), not in the plain build of a user's compiler.
WERROR ?= OFF
test test-tsan bench windows-programs test-windows web test-web bench-web: WERROR = ON

.PHONY: all build test test-tsan demo bench fuzz windows windows-programs test-windows web test-web bench-web clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Many threads planning through the C library at once, under ThreadSanitizer (clang).
test-tsan:
	cmake -S . -B $(BUILD)-tsan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANNER_WERROR=$(WERROR) -DPLANNER_TSAN=ON
	cmake --build $(BUILD)-tsan -j $(JOBS) --target planner_threads_test
	TSAN_OPTIONS=halt_on_error=1 $(BUILD)-tsan/bin/planner_threads_test

demo: build
	bash tools/demo.sh $(BUILD)/bin examples/board.txt $(BUILD)-web/planner.html

bench:
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DPLANNER_BENCH=ON \
	  -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	bash tools/bench.sh $(BUILD)-bench

# The Windows programs, cross-built with mingw-w64 and linked statically.
windows-programs:
	cmake -S . -B $(BUILD)-win -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(BUILD)-win -j $(JOBS)

# The zip for Windows users: the programs, the page, the example board and the how-to.
windows: windows-programs web
	bash tools/windows_zip.sh $(BUILD)-win/bin examples/board.txt $(BUILD)-win/pickup-planner-windows.zip \
	  $(BUILD)-web/planner.html

# The end-to-end tests, built natively, run against the Windows programs under Wine.
test-windows: windows-programs
	cmake -S . -B $(BUILD)-w -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) \
	  -DPLANNER_WINDOWS_BIN_DIR=$(abspath $(BUILD)-win/bin)
	cmake --build $(BUILD)-w -j $(JOBS)
	cd $(BUILD)-w && ctest --output-on-failure -j $(JOBS) -R '^windows\.'

# The page planner.html: the stage libraries compiled with Emscripten, whose
# Debian build finds its JavaScript modules (acorn) under /usr/share/nodejs.
web: export NODE_PATH := /usr/share/nodejs
web:
	emcmake cmake -S . -B $(BUILD)-web -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-web --target planner_html -j $(JOBS)
	@echo "$(BUILD)-web/planner.html"

# The page's tests in headless Chromium, against the console programs' output.
test-web: web build
	cd web && npm ci --no-audit --no-fund
	PLANNER_PAGE=$(abspath $(BUILD)-web/planner.html) PLANNER_BIN_DIR=$(abspath $(BUILD)/bin) \
	  node --test web/tests/

# The page's speed in headless Chromium: click to updated plan over generated boards.
bench-web: web build
	cd web && npm ci --no-audit --no-fund
	PLANNER_PAGE=$(abspath $(BUILD)-web/planner.html) PLANNER_BIN_DIR=$(abspath $(BUILD)/bin) \
	  node web/speed.mjs 200

# The libFuzzer targets under the sanitizers (clang), each fuzzed for FUZZ_SECONDS (default 60).
fuzz:
	bash tools/fuzz_smoke.sh $(BUILD)-fuzz

clean:
	rm -rf $(BUILD) $(BUILD)-*
