// The fast and the literal search side by side on the same generated boards:
// time per board (all 81 partner choices, up to the first cover), search nodes
// (cells entered in trial order; for the fast search also the states of its
// search in any order), and for the literal search its ratio to the fast one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "corpus.h"
#include "grid_text.h"
#include "literal_search.h"
#include "tavrin.h"

namespace {

using planner::corpus::Kind;
using namespace planner::stage1;

// Boards on which the literal search takes from a few milliseconds to about a
// second and a half on this machine, of every kind.
struct Board {
    Kind kind;
    int index;
};
constexpr Board kBoards[] = {
    {Kind::covered, 9},  {Kind::covered, 11}, {Kind::covered, 0},  {Kind::covered, 14},
    {Kind::covered, 10}, {Kind::uniform, 16}, {Kind::outside, 13}, {Kind::outside, 6},
    {Kind::outside, 0},  {Kind::outside, 8},
};

MarkedBoard marked(const Board& b) {
    std::string text;
    planner::append_grid_text(text, planner::corpus::board(b.kind, b.index));
    return mark_first_blocks(read_initial_grid(text));
}

// Seconds per solve of the fast search, over at least a tenth of a second.
double fast_seconds(const MarkedBoard& board) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int runs = 0;
    do {
        benchmark::DoNotOptimize(solve(board));
        ++runs;
    } while (Clock::now() - start < std::chrono::milliseconds(100));
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

void fast_search(benchmark::State& state, Board b) {
    const MarkedBoard board = marked(b);
    Result result;
    for (auto _ : state) benchmark::DoNotOptimize(result = solve(board));
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["any_order"] = static_cast<double>(result.any_order_nodes);
    state.counters["found"] = result.found;
}

void literal_search(benchmark::State& state, Board b) {
    const MarkedBoard board = marked(b);
    Result result;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(result = *literal::solve(board, -1));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["found"] = result.found;
    state.counters["ratio"] =
        seconds / static_cast<double>(state.iterations()) / fast_seconds(board);
}

}  // namespace

int main(int argc, char** argv) {
    for (const Board& b : kBoards) {
        const std::string name =
            std::string(planner::corpus::kind_name(b.kind)) + "/" + std::to_string(b.index);
        benchmark::RegisterBenchmark(("fast/" + name).c_str(), fast_search, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("literal/" + name).c_str(), literal_search, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
