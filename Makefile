# Thin wrapper over CMake. `make demo` and `make test` are the two set-up commands.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
# Warnings are fatal in the builds the project checks itself with (test, bench,
# fuzz, windows, arm, the page), not in the plain build of a user's compiler.
WERROR ?= OFF
checked test-tsan bench windows-programs test-windows web arm-programs test-arm: WERROR = ON

.PHONY: all build checked test test-tsan demo bench fuzz windows windows-programs test-windows web \
  test-web bench-web arm arm-programs test-arm wheels clean

all: build

# The user's build: the programs, and the tests where GoogleTest is installed.
build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS)

# The project's own build, with the tests always: in a folder of its own, since
# its options differ, so that it and the user's build never rebuild each other.
checked:
	cmake -S . -B $(BUILD)-test -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=ON \
	  $(CMAKE_EXTRA)
	cmake --build $(BUILD)-test -j $(JOBS)

test: checked
	cd $(BUILD)-test && ctest --output-on-failure -j $(JOBS)

# Many threads planning through the C library at once, under ThreadSanitizer (clang).
test-tsan:
	cmake -S . -B $(BUILD)-tsan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANNER_WERROR=$(WERROR) -DPLANNER_TSAN=ON -DBUILD_TESTING=ON
	cmake --build $(BUILD)-tsan -j $(JOBS) --target planner_threads_test
	TSAN_OPTIONS=halt_on_error=1 $(BUILD)-tsan/bin/planner_threads_test

# The five programs only, no test program, run on the example board in $(BUILD)/demo.
PROGRAMS = tavrin kolbeck dunmere planview pickup
demo:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)
	bash tools/demo.sh $(BUILD)/bin examples/board.txt $(BUILD)-web/planner.html $(BUILD)/demo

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
	cmake -S . -B $(BUILD)-w -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=ON \
	  -DPLANNER_WINDOWS_BIN_DIR=$(abspath $(BUILD)-win/bin)
	cmake --build $(BUILD)-w -j $(JOBS)
	cd $(BUILD)-w && ctest --output-on-failure -j $(JOBS) -R '^windows\.'

# The programs for ARM Linux, 64-bit (aarch64) and 32-bit (armhf), cross-built
# with Debian's cross compilers and linked statically.
arm-programs:
	cmake -S . -B $(BUILD)-arm64 -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
	cmake --build $(BUILD)-arm64 -j $(JOBS)
	cmake -S . -B $(BUILD)-armhf -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
	cmake --build $(BUILD)-armhf -j $(JOBS)

# One archive for each: what the build installs, the example board and the how-to.
arm: arm-programs
	bash tools/arm_archive.sh $(BUILD)-arm64 examples/board.txt \
	  $(BUILD)-arm64/pickup-planner-linux-aarch64.tar.gz
	bash tools/arm_archive.sh $(BUILD)-armhf examples/board.txt \
	  $(BUILD)-armhf/pickup-planner-linux-armhf.tar.gz

# One wheel of the Python module per platform in $(BUILD)-wheels, each with its
# library: x86-64 and ARM Linux (loading on glibc 2.17 and later) and Windows.
wheels: arm-programs windows-programs
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) $(CMAKE_EXTRA)
	cmake --build $(BUILD) -j $(JOBS) --target planner
	python3 tools/make_wheel.py $(BUILD)-wheels manylinux2014_x86_64 $(BUILD)/lib/libplanner.so
	python3 tools/make_wheel.py $(BUILD)-wheels manylinux2014_aarch64 $(BUILD)-arm64/lib/libplanner.so
	python3 tools/make_wheel.py $(BUILD)-wheels linux_armv7l $(BUILD)-armhf/lib/libplanner.so
	python3 tools/make_wheel.py $(BUILD)-wheels win_amd64 $(BUILD)-win/bin/planner.dll

# The end-to-end tests, built natively, run against the ARM programs under qemu-user.
test-arm: arm-programs
	cmake -S . -B $(BUILD)-a -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=ON \
	  -DPLANNER_ARM64_BIN_DIR=$(abspath $(BUILD)-arm64/bin) \
	  -DPLANNER_ARMHF_BIN_DIR=$(abspath $(BUILD)-armhf/bin)
	cmake --build $(BUILD)-a -j $(JOBS)
	cd $(BUILD)-a && ctest --output-on-failure -j $(JOBS) -R '^arm(64|hf)\.'

# The page planner.html: the stage libraries compiled with Emscripten, whose
# Debian build finds its JavaScript modules (acorn) under /usr/share/nodejs.
web: export NODE_PATH := /usr/share/nodejs
web:
	emcmake cmake -S . -B $(BUILD)-web -DCMAKE_BUILD_TYPE=Release -DPLANNER_WERROR=$(WERROR) -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-web --target planner_html -j $(JOBS)
	@echo "$(BUILD)-web/planner.html"

# The page's tests in headless Chromium, against the console programs' output.
test-web: web checked
	cd web && npm ci --no-audit --no-fund
	PLANNER_PAGE=$(abspath $(BUILD)-web/planner.html) PLANNER_BIN_DIR=$(abspath $(BUILD)-test/bin) \
	  node --test web/tests/

# The page's speed in headless Chromium: click to updated plan over generated boards.
bench-web: web checked
	cd web && npm ci --no-audit --no-fund
	PLANNER_PAGE=$(abspath $(BUILD)-web/planner.html) PLANNER_BIN_DIR=$(abspath $(BUILD)-test/bin) \
	  node web/speed.mjs 200

# The libFuzzer targets under the sanitizers (clang), each fuzzed for FUZZ_SECONDS (default 60).
fuzz:
	bash tools/fuzz_smoke.sh $(BUILD)-fuzz

clean:
	rm -rf $(BUILD) $(BUILD)-*
