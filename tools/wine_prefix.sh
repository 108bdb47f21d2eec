#!/usr/bin/env bash
# Creates a fresh Wine prefix, once, before the Windows programs are tested:
# the first start of Wine in a new prefix is slow and writes messages of its own.
# Then starts the prefix's server to stay for the tests: a server that ends when
# its last program has ended can refuse a program that starts in that moment
# ("wine client error: recvmsg: Connection reset by peer"), and the tests start
# hundreds. It stays until the tests stop it, or an idle hour (a slow machine may
# run other tests for many minutes between the prefix and the first Windows test).
#   tools/wine_prefix.sh WINE_LOADER PREFIX_DIR
set -euo pipefail
loader=$1
prefix=$2
[ -x "$loader" ] || { echo "wine_prefix.sh: no Wine loader at $loader" >&2; exit 1; }
server=$(dirname "$loader")/wineserver
[ -x "$server" ] || server=wineserver
export WINEPREFIX=$prefix WINEDEBUG=-all
# A run cut short left its server up: stop it while its prefix is still there
# to find it by, or it stays, out of reach, for its idle hour.
[ -d "$prefix" ] && "$server" -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$prefix"
"$(dirname "$0")/wine_run.sh" "$loader" wineboot --init
# wineboot returns before the prefix is fully written; wait for the server to finish.
"$server" -w
"$server" -p3600 </dev/null >/dev/null 2>&1
