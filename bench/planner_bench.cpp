// The C interface against what it is made of, side by side in one run, on the
// generated boards and on the slow boards of tests/fixtures/slow/:
//   stages   the stage functions one after another on the bytes, as the programs run,
//            from the grid text of the board's cells
//   chain    planner::chain::plan_board, the chain in one process
//   c_call   planner_plan_cells and planner_result_free: the chain, its struct and
//            its JSON made, handed out and freed
// Each iteration plans every board of a set by the three calls in turn, each
// timed alone; a board's time is its least over the iterations. The counters
// are the median and the worst board in microseconds; a summary after the
// runs gives the ratios per board and names the slowest board. Then boards planned per second by
// the C call on 1, 4 and all cores of one process.
//   planner_bench FIXTURE_DIR [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "chain.h"
#include "corpus.h"
#include "dunmere.h"
#include "grid_text.h"
#include "kolbeck.h"
#include "planner.h"
#include "planview.h"
#include "tavrin.h"

namespace {

using namespace planner;

constexpr int kBoardsPerKind = 100;
constexpr int kRepetitions = 7;

struct Board {
    std::string name;
    std::string text;  // the grid text of its cells
    std::array<int, kCells> cells{};
};

// A board by its grid: the cells, and their grid text as the calls on bytes take it.
Board board_of(std::string name, const Grid& g) {
    Board b{std::move(name), "", {}};
    for (int i = 0; i < kCells; ++i) b.cells[i] = g[i / kCols][i % kCols];
    append_grid_text(b.text, g);
    return b;
}

std::vector<Board> generated_boards() {
    std::vector<Board> boards;
    for (corpus::Kind kind : corpus::kKinds)
        for (int i = 0; i < kBoardsPerKind; ++i)
            boards.push_back(
                board_of(std::string(corpus::kind_name(kind)) + "-" + std::to_string(i),
                         corpus::board(kind, i)));
    return boards;
}

std::vector<Board> slow_boards(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Board> boards;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        boards.push_back(
            board_of(file.filename().string(), chain::plan_board(text, Language::en).board->cells));
    }
    return boards;
}

// --- The three calls ---------------------------------------------------------------
std::size_t stages(const Board& b) {
    // From the same 64 cell codes as the other calls: their grid text first.
    Grid g{};
    for (int i = 0; i < kCells; ++i) g[i / kCols][i % kCols] = b.cells[i];
    std::string text;
    append_grid_text(text, g);
    const StageOutput one = process_input(text, stage1::process, Language::en);
    if (one.bytes.starts_with("No solution.")) return one.bytes.size();
    const StageOutput two = stage2::process(one.bytes);
    return stage3::process(two.bytes).bytes.size() + planview::process(two.bytes).bytes.size();
}

std::size_t chain_call(const Board& b) {
    return chain::plan_board(b.cells, Language::en).files.report.size();
}

std::size_t c_call(const Board& b) {
    int32_t cells[PLANNER_CELLS];
    std::copy(b.cells.begin(), b.cells.end(), cells);
    planner_result* result = nullptr;
    planner_plan_cells(cells, PLANNER_ENGLISH, &result);
    const std::size_t outcome = static_cast<std::size_t>(planner_result_plan(result)->outcome);
    planner_result_free(result);
    return outcome;
}

// --- Per board ----------------------------------------------------------------------
using Call = std::size_t (*)(const Board&);
constexpr std::pair<const char*, Call> kCalls[] = {
    {"stages", stages}, {"chain", chain_call}, {"c_call", c_call}};
constexpr int kCallCount = 3;

// Each board's least time in microseconds over the runs, by set, for each call.
std::map<std::string, std::array<std::vector<double>, kCallCount>> g_least;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every board planned by the three calls in turn, each timed alone; the order
// of the calls turns from board to board and run to run.
void side_by_side(benchmark::State& state, const std::vector<Board>* boards, std::string set) {
    std::array<std::vector<double>, kCallCount> least;
    for (auto& l : least) l.assign(boards->size(), 1e300);
    int turn = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < boards->size(); ++k, ++turn) {
            for (int n = 0; n < kCallCount; ++n) {
                const int c = (turn + n) % kCallCount;
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(kCalls[c].second((*boards)[k]));
                const double us = std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                least[c][k] = std::min(least[c][k], us);
            }
        }
    }
    for (int c = 0; c < kCallCount; ++c) {
        state.counters[std::string(kCalls[c].first) + "_median_us"] = median(least[c]);
        state.counters[std::string(kCalls[c].first) + "_worst_us"] =
            *std::max_element(least[c].begin(), least[c].end());
    }
    g_least[set] = least;
}

// --- Boards per second ------------------------------------------------------------
void throughput(benchmark::State& state, const std::vector<Board>* boards) {
    std::size_t k = static_cast<std::size_t>(state.thread_index()) * 37;
    for (auto _ : state) benchmark::DoNotOptimize(c_call((*boards)[k++ % boards->size()]));
    state.SetItemsProcessed(state.iterations());
}

void summary(const std::string& set, const std::vector<Board>& boards) {
    const auto& [stage, chained, c] = g_least[set];
    if (c.empty()) return;
    std::vector<double> over_chain, over_stages;
    for (std::size_t k = 0; k < c.size(); ++k) {
        over_chain.push_back(c[k] / chained[k]);
        over_stages.push_back(c[k] / stage[k]);
    }
    const std::size_t slowest = std::max_element(c.begin(), c.end()) - c.begin();
    std::printf(
        "%s, %zu boards: C call median %.1f us, worst %.0f us (%s); stages median %.1f us, "
        "chain %.1f us; per board at the median: C call / chain %.3f, C call / stages %.3f\n",
        set.c_str(), boards.size(), median(c), c[slowest], boards[slowest].name.c_str(),
        median(stage), median(chained), median(over_chain), median(over_stages));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: planner_bench FIXTURE_DIR [benchmark options]\n");
        return 2;
    }
    static const std::vector<Board> generated = generated_boards();
    static const std::vector<Board> slow = slow_boards(std::filesystem::path(argv[1]) / "slow");
    for (const auto& [set, boards] : {std::pair{"generated", &generated}, std::pair{"slow", &slow}})
        benchmark::RegisterBenchmark((std::string("side_by_side/") + set).c_str(), side_by_side,
                                     boards, set)
            ->Iterations(kRepetitions)
            ->Unit(benchmark::kMillisecond);
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    benchmark::RegisterBenchmark("boards_per_second/generated", throughput, &generated)
        ->Threads(1)
        ->Threads(4)
        ->Threads(cores)
        ->MinTime(2)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary("generated", generated);
    summary("slow", slow);
    return 0;
}
