#!/usr/bin/env bash
# Installs the build into a scratch prefix (cmake --install), builds the C
# example against it the two ways a user does (one cc command with pkg-config;
# CMake with find_package: the shared library and, from a C-only project, the
# static one), runs both and the Python example with the
# installed module on examples/board.txt, and compares what each prints.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
expected=$root/tests/fixtures/library/example_output.txt
board=$root/examples/board.txt
scratch=$(mktemp -d "${TMPDIR:-/tmp}/planner-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
libdir=$(dirname "$(find "$prefix" -name libplanner.a)")

cd "$scratch"
export PKG_CONFIG_PATH=$libdir/pkgconfig
cc "$root/examples/example.c" $(pkg-config --cflags --libs planner) -o example
LD_LIBRARY_PATH=$libdir ./example "$board" | cmp - "$expected"
cc "$root/examples/example.c" $(pkg-config --cflags --libs --static planner) -static -o example_static
./example_static "$board" | cmp - "$expected"

cmake -S "$root/examples" -B example-build -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build example-build > /dev/null
example-build/example "$board" | cmp - "$expected"

# A C project (no C++ enabled) linking the static library: the C++ runtime
# comes with the imported target.
mkdir c-only
cat > c-only/CMakeLists.txt <<EOF
cmake_minimum_required(VERSION 3.20)
project(c_only C)
find_package(planner REQUIRED)
add_executable(example_static "$root/examples/example.c")
target_link_libraries(example_static PRIVATE planner::planner_static)
EOF
cmake -S c-only -B c-only-build -DCMAKE_PREFIX_PATH="$prefix" > /dev/null
cmake --build c-only-build > /dev/null
c-only-build/example_static "$board" | cmp - "$expected"

PYTHONPATH=$prefix/lib/python3/dist-packages PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 \
    "$root/examples/example.py" "$board" | cmp - "$expected"
