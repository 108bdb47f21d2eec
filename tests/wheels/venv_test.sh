#!/usr/bin/env bash
# Installs the x86_64 wheel with pip, from the file alone (--no-index), into a
# fresh venv and runs the module's end-to-end tests (tests/python) on it with
# no PYTHONPATH, and the library inside it called directly
# (tests/wheels/test_shipped_library.py). The venv sees Debian's pytest and jsonschema
# (--system-site-packages); the test first checks that `planner` is the one
# the wheel installed.
#   venv_test.sh WHEEL BIN_DIR
set -euo pipefail
wheel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
bin=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/planner-venv-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
unset PYTHONPATH PLANNER_LIBRARY

/usr/bin/python3 -m venv --system-site-packages "$scratch/venv"
"$scratch/venv/bin/python" -m pip install -q --no-index --disable-pip-version-check "$wheel"
cd "$scratch"
"$scratch/venv/bin/python" -c '
import os, sys, planner
folder = os.path.dirname(planner.__file__)
assert folder.startswith(sys.prefix), f"planner from {folder}, not the venv"
assert os.path.isfile(os.path.join(folder, "py.typed")), "no py.typed"
'
PLANNER_BIN_DIR=$bin PYTHONDONTWRITEBYTECODE=1 "$scratch/venv/bin/python" -m pytest -q -p no:cacheprovider \
    "$root/tests/python" "$root/tests/wheels/test_shipped_library.py"
