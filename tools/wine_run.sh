#!/usr/bin/env bash
# Runs a Windows program under Wine with the address space laid out the same
# way every time. With it laid out at random, about one start in five thousand
# finds the fixed address Wine needs already taken and ends at once with status
# 1 ("failed to map the shared user data", hidden by WINEDEBUG=-all), before
# the program runs; in a test that reads as the program failing.
#   tools/wine_run.sh WINE_LOADER PROGRAM [ARGUMENT...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: wine_run.sh WINE_LOADER PROGRAM [ARGUMENT...]" >&2; exit 2; }
exec setarch "$(uname -m)" -R "$@"
