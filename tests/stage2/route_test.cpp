#include "route.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "grids.h"
#include "literal_search.h"

namespace planner::stage2 {
namespace {

using test_grids::grid;

constexpr int kCh = 5;                        // the value searched in the random regions
constexpr std::int64_t kBudget = 20'000'000;  // literal calls allowed per search

// Runs both searches on the same input and expects the same length and route grid.
void expect_same_as_literal(const CoverGrid& map, const lu& ends, Cell origin) {
    literal::Run want = literal::search_once(map, kCh, ends, origin, kBudget);
    ASSERT_FALSE(want.out_of_budget) << "region too large for the literal search";
    RouteGrid path{};
    RouteResult got = paint_shortest_route(map, kCh, ends, origin, path);
    EXPECT_EQ(got.minn, want.minn);
    EXPECT_EQ(path, want.path);
    EXPECT_LE(got.nodes, 2 * kCells);  // each cell settled once, each route cell walked once
}

// A random board around a region of kCh: every other cell some other value.
class RegionMaker {
  public:
    explicit RegionMaker(unsigned seed) : rng_(seed) {}

    CoverGrid background() {
        CoverGrid g{};
        for (auto& row : g)
            for (int& v : row) v = pick({0, 1, 2, 3, 4, 6, 7, 8});
        return g;
    }
    // Fills part of an h by w window at a random place with kCh.
    void add_window(CoverGrid& g, int h, int w, double density) {
        int top = uniform(0, kRows - h), left = uniform(0, kCols - w);
        for (int r = top; r < top + h; ++r)
            for (int c = left; c < left + w; ++c)
                if (chance(density)) g[r][c] = kCh;
    }
    // A random self-avoiding walk of up to `moves` moves, marked kCh; its cells in order.
    std::vector<Cell> add_walk(CoverGrid& g, int moves) {
        std::vector<Cell> walk{{uniform(0, kRows - 1), uniform(0, kCols - 1)}};
        g[walk[0].row][walk[0].col] = kCh;
        for (int m = 0; m < moves; ++m) {
            std::vector<Cell> free;
            for (int i = 0; i < 4; ++i) {
                Cell n{walk.back().row + dxy[0][i], walk.back().col + dxy[1][i]};
                if (on_board(n.row, n.col) && g[n.row][n.col] != kCh) free.push_back(n);
            }
            if (free.empty()) break;
            walk.push_back(free[uniform(0, static_cast<int>(free.size()) - 1)]);
            g[walk.back().row][walk.back().col] = kCh;
        }
        return walk;
    }
    std::vector<Cell> region(const CoverGrid& g) {
        std::vector<Cell> cells;
        for (int i = 0; i < kCells; ++i)
            if (auto c = cell_at(i); g[c.row][c.col] == kCh) cells.push_back(c);
        return cells;
    }
    // Endpoints for origin: the last endpoint mostly in the region, sometimes
    // outside it or missing; the first endpoint mostly the origin itself.
    lu ends_for(const CoverGrid& g, Cell origin) {
        std::vector<Cell> cells = region(g);
        lu e;
        Cell last = cells[uniform(0, static_cast<int>(cells.size()) - 1)];
        if (chance(0.1)) last = cell_at(uniform(0, kCells - 1));
        if (!chance(0.1)) e.fx = last.row, e.fy = last.col;
        Cell first = chance(0.7) ? origin : cell_at(uniform(0, kCells - 1));
        e.sx = first.row, e.sy = first.col;
        return e;
    }
    Cell any_of(const std::vector<Cell>& cells) {
        return cells[uniform(0, static_cast<int>(cells.size()) - 1)];
    }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  private:
    int pick(std::initializer_list<int> values) {
        return *(values.begin() + uniform(0, static_cast<int>(values.size()) - 1));
    }
    std::mt19937 rng_;
};

TEST(RouteSearchAgainstLiteral, CompactBlocks) {
    RegionMaker make(20261220);
    for (int n = 0; n < 3000; ++n) {
        CoverGrid g = make.background();
        make.add_window(g, make.uniform(1, 5), make.uniform(1, 6), make.chance(0.5) ? 1.0 : 0.75);
        std::vector<Cell> cells = make.region(g);
        if (cells.empty()) continue;
        Cell origin = make.any_of(cells);
        SCOPED_TRACE(n);
        expect_same_as_literal(g, make.ends_for(g, origin), origin);
    }
}

TEST(RouteSearchAgainstLiteral, ChainsThatTouchThemselves) {
    RegionMaker make(7);
    for (int n = 0; n < 3000; ++n) {
        CoverGrid g = make.background();
        std::vector<Cell> walk = make.add_walk(g, make.uniform(1, 24));
        Cell origin = walk.front();
        lu ends{origin.row, origin.col, walk.back().row, walk.back().col};
        if (make.chance(0.3)) ends = make.ends_for(g, origin);
        SCOPED_TRACE(n);
        expect_same_as_literal(g, ends, origin);
    }
}

TEST(RouteSearchAgainstLiteral, SplitRegions) {
    RegionMaker make(99);
    for (int n = 0; n < 3000; ++n) {
        CoverGrid g = make.background();
        make.add_window(g, make.uniform(1, 3), make.uniform(1, 4), 0.85);
        make.add_window(g, make.uniform(1, 3), make.uniform(1, 4), 0.85);
        make.add_walk(g, make.uniform(0, 6));
        std::vector<Cell> cells = make.region(g);
        Cell origin = make.any_of(cells);
        SCOPED_TRACE(n);
        expect_same_as_literal(g, make.ends_for(g, origin), origin);
    }
}

// Cases where origin, first endpoint and last endpoint are not what stage one gives.
struct EndsCase {
    const char* name;
    lu ends;
    Cell origin;
    int minn;
    std::array<std::string_view, kRows> path;
    friend void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }
};

// Cover region of 5: row 1 and the left half of row 2.
const CoverGrid kRegion = grid<CoverGrid>({"55555555", "5555....", "........", "........",
                                           "........", "........", "........", "........"});

class RouteEnds : public ::testing::TestWithParam<EndsCase> {};

TEST_P(RouteEnds, PaintsWhatTheTwoPassesPaint) {
    const EndsCase& c = GetParam();
    RouteGrid path{};
    RouteResult r = paint_shortest_route(kRegion, kCh, c.ends, c.origin, path);
    EXPECT_EQ(r.minn, c.minn);
    EXPECT_EQ(path, grid<RouteGrid>(c.path));
    EXPECT_EQ(path, literal::search_once(kRegion, kCh, c.ends, c.origin, kBudget).path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RouteEnds,
    ::testing::Values(EndsCase{"origin_is_first_endpoint",
                               {0, 0, 1, 3},
                               {0, 0},
                               4,
                               {"5.......", "5555....", "........", "........", "........",
                                "........", "........", "........"}},
                      // The painting starts at the first endpoint; the origin is not painted.
                      EndsCase{"origin_elsewhere",
                               {7, 7, 0, 7},
                               {1, 0},
                               8,
                               {"55555555", "........", "........", "........", "........",
                                "........", "........", ".......5"}},
                      EndsCase{"origin_is_last_endpoint",
                               {4, 4, 0, 2},
                               {0, 2},
                               0,
                               {"..5.....", "........", "........", "........", "....5...",
                                "........", "........", "........"}},
                      EndsCase{"last_endpoint_outside_region",
                               {0, 0, 2, 0},
                               {0, 0},
                               kNoRoute,
                               {"........", "........", "........", "........", "........",
                                "........", "........", "........"}},
                      EndsCase{"no_last_endpoint",
                               {0, 0, -1, -1},
                               {0, 0},
                               kNoRoute,
                               {"........", "........", "........", "........", "........",
                                "........", "........", "........"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planner::stage2
