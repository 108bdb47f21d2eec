#!/usr/bin/env bash
# Runs pickup on an example board in a folder of the build, made afresh, and
# shows each file, then says where the page planner.html is.
#   tools/demo.sh BIN_DIR BOARD PAGE DEMO_DIR
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
board=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
page=$(realpath -m "$3")
rm -rf "$4"
mkdir -p "$4"
scratch=$(cd "$4" && pwd)
cd "$scratch"
cp "$board" 输入最初格子1-8.txt

show() {  # file [decode-from-GBK]
    echo "== $1"
    if [ "${2:-}" = gbk ]; then iconv -f GBK -t UTF-8 "$1" | tr -d '\r'; echo; else tr -d '\r' < "$1"; fi
}

show 输入最初格子1-8.txt
echo "== pickup"
status=0
"$bin_dir/pickup" || status=$?
[ -s 所有块连接方式.txt ] && show 所有块连接方式.txt
[ -s 最短连接方式.txt ] && show 最短连接方式.txt
[ -s 最后结果.txt ] && show 最后结果.txt gbk
[ -s 最后结果.html ] && echo "== 最后结果.html: the plan to print, open $scratch/最后结果.html in a browser"
[ -s 最后结果.svg ] && echo "== 最后结果.svg: the plan as a picture, open $scratch/最后结果.svg in a browser"
echo "== all the files are in $scratch"
if [ -f "$page" ]; then
    echo "== planner.html: the planner in a browser, open $page"
else
    echo "== planner.html: not built yet; make web builds it (needs Emscripten)"
fi
exit "$status"
