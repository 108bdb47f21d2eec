// Hunts for boards on which stage one works hard: hill-climbs on the search's
// own effort counters from random and shaped starting boards, and writes the
// hardest boards it met as initial grid files, hardest first.
//   hunt SECONDS OUT_DIR [SEED [KEEP [any] [time]]]
// Starting boards take turns: blocks anywhere, on the border, in two columns,
// in two rows, in the corners, and every other climb one of the hardest boards
// so far shaken by a few steps. A step moves a block to an empty cell or swaps
// two blocks of different colours and is kept when the effort does not drop;
// after kPatience steps without a gain the climb starts again. With "any", a
// step may also write any code tavrin accepts with a warning (-2 to 9) on a
// cell, or empty one: the boards outside the usual form that tavrin plans.
// With "time", a board's effort is the time the whole chain takes on it in this
// process, as the library's call runs it (the least of kTimings runs, in
// nanoseconds), instead of the search's counters: it finds what the counters
// weigh wrongly, at the price of noise and of fewer boards tried.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chain.h"
#include "grid_text.h"
#include "tavrin.h"

namespace {

using namespace planner;
using Clock = std::chrono::steady_clock;

constexpr int kPatience = 150;  // steps without a gain before the climb starts again
constexpr int kTimings = 3;     // runs of the chain per board with "time": the least counts

// What the search did on a board: its counters added up, a state of the search
// in any order weighed by what it costs against one of the frontier programme.
std::int64_t effort_of(const Grid& initial) {
    std::string text;
    append_grid_text(text, initial);
    const stage1::BoardAsRead grid = stage1::read_initial_grid(text);
    if (!grid.refusal.empty()) return -1;
    const stage1::Result r = stage1::solve(stage1::mark_first_blocks(grid));
    return r.nodes + stage1::kAnyOrderStateCost * r.any_order_nodes + r.frontier_states;
}

// The least time the chain takes on a board, in nanoseconds; -1 when refused.
std::int64_t time_of(const Grid& initial) {
    std::array<int, kCells> cells{};
    for (int i = 0; i < kCells; ++i) cells[i] = initial[i / kCols][i % kCols];
    std::int64_t least = INT64_MAX;
    for (int run = 0; run < kTimings; ++run) {
        const auto start = Clock::now();
        const chain::Result result = chain::plan_board(cells, Language::en);
        const auto took =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
        if (result.outcome == chain::Outcome::refused) return -1;
        least = std::min<std::int64_t>(least, took.count());
    }
    return least;
}

class Hunter {
  public:
    Hunter(std::uint64_t seed, bool any_form) : rng_(seed), any_form_(any_form) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    // Sixteen blocks, four of each colour, on cells drawn from the cells of shape.
    Grid start(int shape) {
        std::vector<int> cells;
        for (int i = 0; i < kCells; ++i) {
            const int r = i / kCols, c = i % kCols;
            const bool edge_row = r == 0 || r == kRows - 1, edge_col = c == 0 || c == kCols - 1;
            const bool corner = (r < 3 || r >= kRows - 3) && (c < 3 || c >= kCols - 3);
            const bool take[] = {true, edge_row || edge_col, c == line_a_ || c == line_b_,
                                 r == line_a_ || r == line_b_, corner};
            if (take[shape]) cells.push_back(i);
        }
        std::shuffle(cells.begin(), cells.end(), rng_);
        Grid g{};
        for (int b = 0; b < 16; ++b) g[cells[b] / kCols][cells[b] % kCols] = 1 + b % kColours;
        return g;
    }

    // One step: a block to an empty cell, or two blocks of different colours
    // swapped; off the usual form also a cell given another code. A board that
    // tavrin refuses has no effort, so the climb never keeps it.
    Grid step(Grid g) {
        if (any_form_ && below(3) == 0) {
            const int a = below(kCells);
            g[a / kCols][a % kCols] = below(kMaxCode + kOffCodes + 1) - kOffCodes;
            return g;
        }
        for (;;) {
            const int a = below(kCells), b = below(kCells);
            int& x = g[a / kCols][a % kCols];
            int& y = g[b / kCols][b % kCols];
            if (x != y && (x != 0 || y != 0)) {
                std::swap(x, y);
                return g;
            }
        }
    }

    // Which two columns (or rows) the next shaped start uses: the outer ones
    // half the time.
    void pick_lines() {
        if (below(2) == 0) {
            line_a_ = 0, line_b_ = kCols - 1;
        } else {
            line_a_ = below(kCols);
            do line_b_ = below(kCols);
            while (line_b_ == line_a_);
        }
    }

  private:
    static constexpr int kOffCodes = 2;  // the negative codes a step may write: -1 and -2
    std::mt19937_64 rng_;
    bool any_form_;
    int line_a_ = 0, line_b_ = kCols - 1;
};

struct Found {
    std::int64_t effort = 0;
    Grid board{};
};

// Keeps the keep hardest distinct boards.
void remember(std::vector<Found>& found, const Found& f, std::size_t keep) {
    for (const Found& o : found)
        if (o.board == f.board) return;
    found.push_back(f);
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.effort > b.effort; });
    if (found.size() > keep) found.pop_back();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: hunt SECONDS OUT_DIR [SEED [KEEP [any] [time]]]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const std::filesystem::path out = argv[2];
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const std::size_t keep = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 10;
    std::filesystem::create_directories(out);

    const char* const shapes[] = {"anywhere", "border", "columns", "rows", "corners"};
    bool any_form = false, timed = false;
    for (int a = 5; a < argc; ++a) {
        any_form = any_form || std::string(argv[a]) == "any";
        timed = timed || std::string(argv[a]) == "time";
    }
    auto effort = timed ? time_of : effort_of;
    Hunter hunter(seed, any_form);
    std::vector<Found> found;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long climbs = 0, steps = 0;
    for (int shape = 0; Clock::now() < end; ++climbs) {
        Found here;
        const bool again = climbs % 2 == 1 && !found.empty();
        if (again) {
            here.board = found[hunter.below(static_cast<int>(found.size()))].board;
            for (int shake = 1 + hunter.below(3); shake > 0; --shake)
                here.board = hunter.step(here.board);
        } else {
            hunter.pick_lines();
            here.board = hunter.start(shape);
            shape = (shape + 1) % 5;
        }
        here.effort = effort(here.board);
        for (int idle = 0; idle < kPatience && Clock::now() < end; ++idle, ++steps) {
            Found next{0, hunter.step(here.board)};
            next.effort = effort(next.board);
            if (next.effort < here.effort) continue;
            if (next.effort > here.effort) idle = 0;
            here = next;
        }
        remember(found, here, keep);
        std::printf("climb %ld from %s: effort %lld\n", climbs,
                    again ? "a hard board" : shapes[(shape + 4) % 5],
                    static_cast<long long>(here.effort));
        std::fflush(stdout);
    }
    std::printf("%ld climbs, %ld steps; hardest boards:\n", climbs, steps);
    for (std::size_t i = 0; i < found.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "hunt-%02zu.txt", i + 1);
        std::string text;
        append_grid_text(text, found[i].board);
        std::ofstream(out / name, std::ios::binary) << text;
        std::printf("%s effort %lld\n", name, static_cast<long long>(found[i].effort));
    }
    return 0;
}
