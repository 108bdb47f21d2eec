#!/usr/bin/env bash
# Packs the Windows programs into a zip that a user unpacks and double-clicks:
# the five .exe, the page planner.html, the example board as the initial grid
# file and the how-to; and for programmers the library planner.dll with
# planner.h, the C example and the Python module in planner/.
# The how-to sources in tools/windows/ are UTF-8 with LF; in the zip the Chinese
# one is GBK and the English one UTF-8 with a byte-order mark (so that Notepad
# reads its Chinese file names on any code page), both with CR LF.
#   tools/windows_zip.sh BIN_DIR BOARD ZIP PAGE
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
board=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
zip_file=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
page=$4
docs=$(cd "$(dirname "$0")/windows" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

crlf() { sed 's/\r$//; s/$/\r/'; }

stage=$(mktemp -d "${TMPDIR:-/tmp}/planner-zip-XXXXXX")
trap 'rm -rf "$stage"' EXIT
dir=$stage/pickup-planner
mkdir "$dir"
for program in pickup tavrin kolbeck dunmere planview; do
    cp "$bin_dir/$program.exe" "$dir/"
done
cp "$page" "$dir/planner.html"
cp "$bin_dir/planner.dll" "$root/include/planner.h" "$root/examples/example.c" "$dir/"
mkdir "$dir/planner"
cp "$root/python/planner/__init__.py" "$root/python/planner/py.typed" "$dir/planner/"
crlf < "$board" > "$dir/输入最初格子1-8.txt"
iconv -f UTF-8 -t GBK "$docs/使用说明.txt" | crlf > "$dir/使用说明.txt"
{ printf '\xef\xbb\xbf'; crlf < "$docs/README-en.txt"; } > "$dir/README-en.txt"

# Python's zipfile flags the Chinese names as UTF-8, which Windows reads on any
# code page (Info-ZIP's zip stores them unflagged).
rm -f "$zip_file"
(cd "$stage" && python3 - "$zip_file" pickup-planner <<'PY'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for folder, subfolders, names in sorted(os.walk(sys.argv[2])):
        for name in sorted(names):
            z.write(os.path.join(folder, name))
PY
)
echo "$zip_file"
