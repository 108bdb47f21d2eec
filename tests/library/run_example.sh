#!/usr/bin/env bash
# Runs the C example, built for another system, through its runner (Wine,
# qemu-user) on examples/board.txt and compares what it prints, line ends
# aside, with what it prints on Linux.
#   run_example.sh EXAMPLE RUNNER [RUNNER ARGUMENT...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
example=$1
shift
"$@" "$example" "$root/examples/board.txt" | tr -d '\r' |
    cmp - "$root/tests/fixtures/library/example_output.txt"
