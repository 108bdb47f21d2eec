#!/usr/bin/env bash
# Benchmarks the programs and prints the figures of docs/speed.md:
#   tools/bench.sh BUILD_DIR [BOARDS_PER_KIND [LITERAL_SAMPLE]]
# 1. Each of the four programs as a whole process, one fresh process per run
#    (three runs per board, the median counting), every run after a run of each
#    of the two floors, linked statically and started the same way: the program
#    that does nothing (do_nothing) and the one that does only the file steps
#    every program takes (do_file_contract): CPU time (user + system), minor page
#    faults and wall time, median, p99 and worst, and the ratios to both
#    floors. tavrin runs on BOARDS_PER_KIND (default 300) generated boards of
#    each kind and, apart, on the boards of tests/fixtures/slow/ (its slowest
#    named); kolbeck on what tavrin writes for the boards with a cover, dunmere
#    and planview on what kolbeck writes for them; pickup, where it is built, on
#    the boards with a cover, with what it costs beyond the four programs it
#    starts.
# 2. tavrin with the literal search on the first LITERAL_SAMPLE (default 15)
#    boards of each kind, several at once, each stopped after 120 s; then the
#    fast tavrin on the same boards.
# 3. Both searches side by side inside one process (Google Benchmark).
# 4. The C library against the chain and the stage functions, boards per second
#    on 1, 4 and all cores (Google Benchmark), and the Python module's cost per
#    call over the C call (timeit).
set -euo pipefail
build=$(cd "$1" && pwd)
boards=${2:-300}
sample=${3:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/bin
corpus=$build/corpus
rm -rf "$corpus"
mkdir -p "$corpus"/{initial,slow,connections,shortest,scratch}
"$bin/make_corpus" "$corpus/initial" "$boards"
for f in "$root"/tests/fixtures/slow/*; do
    if [ -f "$f" ]; then cp "$f" "$corpus/slow/"; fi
done

# The inputs of the later programs: what the programs before them write (the
# warnings on the boards outside the usual form are not the figures' business).
scratch=$corpus/scratch
for f in "$corpus"/initial/*; do
    cp "$f" "$scratch/输入最初格子1-8.txt"
    (cd "$scratch" && "$bin/tavrin" 2>/dev/null)
    if [ "$(head -c 12 "$scratch/所有块连接方式.txt")" != "No solution." ]; then
        cp "$scratch/所有块连接方式.txt" "$corpus/connections/$(basename "$f")"
        (cd "$scratch" && "$bin/kolbeck")
        cp "$scratch/最短连接方式.txt" "$corpus/shortest/$(basename "$f")"
    fi
done

measure=("$bin/process_bench" "--floor=$bin/do_nothing" "--floor=$bin/do_file_contract")
echo "== whole processes against the two floors: doing nothing, and doing only the file steps"
"${measure[@]}" --slowest=3 "$bin/tavrin" 1 3 60 "$corpus"/initial/*
"${measure[@]}" --slowest=5 "$bin/tavrin" 1 5 60 "$corpus"/slow/*
"${measure[@]}" --input=所有块连接方式.txt "$bin/kolbeck" 1 3 60 "$corpus"/connections/*
for program in dunmere planview; do
    "${measure[@]}" --input=最短连接方式.txt "$bin/$program" 1 3 60 "$corpus"/shortest/*
done
if [ -x "$bin/pickup" ]; then
    covered=()
    for f in "$corpus"/connections/*; do covered+=("$corpus/initial/$(basename "$f")"); done
    "${measure[@]}" "$bin/pickup" 1 3 60 "${covered[@]}"
fi

echo "== whole process, literal search: first $sample boards of each kind"
literal_boards=()
for kind in covered uniform outside; do
    for ((i = 0; i < sample; ++i)); do literal_boards+=("$corpus/initial/$kind-$i.txt"); done
done
jobs=$(( $(nproc) > 2 ? $(nproc) - 1 : 1 ))
"$bin/process_bench" "$bin/tavrin_literal" "$jobs" 1 120 "${literal_boards[@]}"
"$bin/process_bench" "$bin/tavrin" 1 3 60 "${literal_boards[@]}"

echo "== both searches in one process"
"$bin/search_bench"

echo "== the C library, the chain and the stage functions in one process; boards per second"
"$bin/planner_bench" "$root/tests/fixtures"
echo "== the Python module over the C call"
/usr/bin/python3 "$root/bench/python_overhead.py" "$build/python" "$root/tests/fixtures"
