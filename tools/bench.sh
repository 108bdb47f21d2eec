#!/usr/bin/env bash
# Benchmarks stage one on the generated corpus and prints the figures of the README:
#   tools/bench.sh BUILD_DIR [BOARDS_PER_KIND [LITERAL_SAMPLE]]
# 1. The whole tavrin process, one fresh process per run (three runs per board,
#    the median counts), over BOARDS_PER_KIND (default 300) boards of each kind
#    plus the boards in tests/fixtures/slow/: median, p99 and worst time per
#    board, and the search's nodes. For comparison, the same for a process that
#    does nothing: the floor that starting a program costs on the machine.
# 2. tavrin with the literal search on the first LITERAL_SAMPLE (default 15)
#    boards of each kind, several at once, each stopped after 120 s; then the
#    fast tavrin on the same boards.
# 3. Both searches side by side inside one process (Google Benchmark).
set -euo pipefail
build=$(cd "$1" && pwd)
boards=${2:-300}
sample=${3:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/bin
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
"$bin/make_corpus" "$corpus" "$boards"
for f in "$root"/tests/fixtures/slow/*; do
    if [ -f "$f" ]; then cp "$f" "$corpus/slow-$(basename "$f")"; fi
done

echo "== whole process, fast search: $(ls "$corpus" | wc -l) boards"
"$bin/process_bench" "$bin/tavrin" 1 3 60 "$corpus"/*
echo "== the floor: a process that does nothing, started the same way"
"$bin/process_bench" "$(command -v true)" 1 3 60 "$corpus"/*

echo "== whole process, literal search: first $sample boards of each kind"
literal_boards=()
for kind in covered uniform outside; do
    for ((i = 0; i < sample; ++i)); do literal_boards+=("$corpus/$kind-$i.txt"); done
done
jobs=$(( $(nproc) > 2 ? $(nproc) - 1 : 1 ))
"$bin/process_bench" "$bin/tavrin_literal" "$jobs" 1 120 "${literal_boards[@]}"
"$bin/process_bench" "$bin/tavrin" 1 3 60 "${literal_boards[@]}"

echo "== both searches in one process"
"$bin/search_bench"
