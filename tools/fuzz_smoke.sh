#!/usr/bin/env bash
# Fuzz smoke: builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on), hunts for boards on which stage one works
# hardest for a few seconds (tools/hunt.cpp), replays the regression inputs of
# tests/fixtures/fuzz/<target>/, the once-slow boards of tests/fixtures/slow/
# and the boards just hunted, then fuzzes all targets side by side for a
# bounded time, seeded with every test fixture and the hunted boards. A crash,
# a sanitizer report, a broken invariant or an input slower than the timeout
# fails the run; the input that did it is left in <build>/fuzz-artifacts.
#
#   tools/fuzz_smoke.sh [build-dir]
#   FUZZ_SECONDS  time per target (default 60)
#   FUZZ_TIMEOUT  seconds one input may take (default 5)
#   HUNT_SECONDS  time for the hunt (default 5)
#   HUNT_SEED     the hunt's seed (default: a new one each run, printed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-fuzz}" && cd "${1:-$root/build-fuzz}" && pwd)
seconds=${FUZZ_SECONDS:-60}
timeout=${FUZZ_TIMEOUT:-5}
hunt_seconds=${HUNT_SECONDS:-5}
hunt_seed=${HUNT_SEED:-$RANDOM}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLANNER_FUZZ=ON -DPLANNER_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
mapfile -t targets < "$build/fuzz_targets.txt"
cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}" hunt

artifacts=$build/fuzz-artifacts
rm -rf "$artifacts"
mkdir -p "$artifacts"
options=(-timeout="$timeout" -rss_limit_mb=2048 -max_len=4096 -dict="$root/tests/fuzz/grid.dict")

hunted=$build/hunted
rm -rf "$hunted"
echo "== stage1: hunting hard boards for ${hunt_seconds} s (HUNT_SEED=$hunt_seed)"
"$build/bin/hunt" "$hunt_seconds" "$hunted" "$hunt_seed" 5 | tail -n 6

failed=0
for t in "${targets[@]}"; do
    regressions=("$root/tests/fixtures/fuzz/$t")
    [ "$t" = stage1 ] && regressions+=("$root/tests/fixtures/slow" "$hunted")  # hard boards
    mapfile -t inputs < <(find "${regressions[@]}" -type f 2>/dev/null | sort)
    [ ${#inputs[@]} -gt 0 ] || continue
    echo "== $t: replaying ${#inputs[@]} regression inputs"
    if ! "$build/bin/${t}_fuzz" "${options[@]}" "${inputs[@]}" > "$artifacts/$t-replay.log" 2>&1; then
        echo "FAIL $t: a regression input fails again"; tail -n 30 "$artifacts/$t-replay.log"
        failed=1
    fi
done

pids=()
for t in "${targets[@]}"; do
    corpus=$build/fuzz-corpus/$t
    mkdir -p "$corpus"
    while IFS= read -r f; do
        name=${f#"$root/tests/fixtures/"}
        cp "$f" "$corpus/${name//\//_}"
    done < <(find "$root/tests/fixtures" -type f)
    cp "$hunted"/* "$corpus/"
    echo "== $t: fuzzing for ${seconds} s"
    "$build/bin/${t}_fuzz" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/$t-" "$corpus" > "$artifacts/$t.log" 2>&1 &
    pids+=($!)
done
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "ok   $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$artifacts/$t.log" |
            grep -o '[0-9]*$') inputs"
    else
        echo "FAIL $t (log: $artifacts/$t.log)"
        grep -E -m5 'invariant broken|ERROR: |SUMMARY: |Test unit written' "$artifacts/$t.log" || true
        failed=1
    fi
done
exit "$failed"
