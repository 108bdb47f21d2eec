/*
 * Works out, from the grids alone, whether a cover and its routes hold together, and sets that
 * verdict beside the one from the real input check. The cover test comes first and records where
 * each value's blocks lie; the route test reuses those positions, so it goes on only when the
 * cover holds. The comparison at the end gives an empty string on agreement and otherwise a
 * sentence with both verdicts.
 */
#include "grid_consistency.h"

#include <array>
#include <numeric>
#include <vector>

namespace planner::check {
namespace {

// Union-find over the 64 cells by reading-order position.
struct Regions {
    std::array<int, kCells> parent;
    Regions() { std::iota(parent.begin(), parent.end(), 0); }
    // Repoints every cell on the way straight at the root, so later lookups take one step.
    int root(int i) { return parent[i] == i ? i : parent[i] = root(parent[i]); }
    void join(int a, int b) { parent[root(a)] = root(b); }
};

// The cells of equal value in grid, joined where they are side neighbours.
Regions regions_of(const Grid& grid) {
    Regions r;
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kCols, col = i % kCols;
        // Looking only right and down meets each pair of side neighbours once. Zeros are joined
        // like other values.
        if (col + 1 < kCols && grid[row][col] == grid[row][col + 1]) r.join(i, i + 1);
        if (row + 1 < kRows && grid[row][col] == grid[row + 1][col]) r.join(i, i + kCols);
    }
    return r;
}

// The blocks of every value 1..8, by position; false when a value is off two blocks.
bool pairs_of(const Grid& marked, std::array<std::vector<int>, kPairValues + 1>& blocks) {
    for (int i = 0; i < kCells; ++i) {
        const int v = marked[i / kCols][i % kCols];
        if (v == 0) continue;
        // Must come before blocks[v] is indexed: the array has slots 0 to 8 only.
        if (v < 1 || v > kPairValues) return false;
        blocks[v].push_back(i);
    }
    for (int v = 1; v <= kPairValues; ++v)
        if (blocks[v].size() != 2) return false;
    return true;
}

// Fills blocks as it goes, so callers may rely on two positions per value only after true.
bool cover_holds(const Grid& marked, const Grid& cover,
                 std::array<std::vector<int>, kPairValues + 1>& blocks) {
    if (!pairs_of(marked, blocks)) return false;
    Regions regions = regions_of(cover);
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kCols, col = i % kCols, v = cover[row][col];
        if (v < 1 || v > kPairValues) return false;
        if (marked[row][col] != 0 && marked[row][col] != v) return false;
        // Each value must form one region: if 3 fills two separate patches, the patch without its
        // first block has another root and fails.
        if (regions.root(i) != regions.root(blocks[v][0])) return false;
    }
    return true;
}

// Moves between positions a and b inside the cells where grid holds v, by
// relaxing every cell's distance from its neighbours until none changes.
int moves_within(const Grid& grid, int v, int a, int b) {
    // More than the 63 moves a path over 64 cells can take. A cell still at kFar never lowers a
    // neighbour, since 1001 is not below 1000.
    constexpr int kFar = 1000;
    std::array<int, kCells> d;
    d.fill(kFar);
    d[a] = 0;
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < kCells; ++i) {
            const int row = i / kCols, col = i % kCols;
            if (grid[row][col] != v) continue;
            const int near[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
            for (const auto& n : near) {
                if (!on_board(n[0], n[1]) || grid[n[0]][n[1]] != v) continue;
                const int j = n[0] * kCols + n[1];
                if (d[j] + 1 < d[i]) d[i] = d[j] + 1, changed = true;
            }
        }
    }
    return d[b];
}

}  // namespace

InputVerdict cover_verdict(const Grid& marked, const Grid& cover) {
    std::array<std::vector<int>, kPairValues + 1> blocks;
    return cover_holds(marked, cover, blocks) ? InputVerdict::consistent : InputVerdict::warned;
}

// A cover that fails gives warned before the route is looked at, so refused is only given on a
// cover that holds.
InputVerdict routes_verdict(const Grid& marked, const Grid& cover, const Grid& route) {
    std::array<std::vector<int>, kPairValues + 1> blocks;
    if (!cover_holds(marked, cover, blocks)) return InputVerdict::warned;
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kCols, col = i % kCols;
        if (route[row][col] != 0 && route[row][col] != cover[row][col])
            return InputVerdict::refused;
    }
    Regions along = regions_of(route);
    for (int v = 1; v <= kPairValues; ++v) {
        int cells = 0;
        for (const auto& row : route)
            for (int x : row) cells += x == v;
        if (cells < 2) continue;  // no route, or one cell: the plan's own warnings
        const int a = blocks[v][0], b = blocks[v][1];
        if (route[a / kCols][a % kCols] != v || route[b / kCols][b % kCols] != v)
            return InputVerdict::warned;
        // With both blocks on the route, every other cell of v must hang together with them.
        for (int i = 0; i < kCells; ++i)
            if (route[i / kCols][i % kCols] == v && along.root(i) != along.root(a))
                return InputVerdict::warned;
        // Blocks at (0,0) and (0,2) joined by a straight cover are 2 moves apart, so the route
        // needs 3 cells; a detour of 5 is warned. A joined set of exactly that size holding both
        // ends can only be a shortest chain.
        if (cells != moves_within(cover, v, a, b) + 1) return InputVerdict::warned;
    }
    return InputVerdict::consistent;
}

InputVerdict verdict_of(const GridCheck& found) {
    // The refusal is tested first, so it outranks a warning.
    if (!found.refusal.empty()) return InputVerdict::refused;
    return found.warning.empty() ? InputVerdict::consistent : InputVerdict::warned;
}

namespace {

std::string differ(InputVerdict checked, InputVerdict model) {
    if (checked == model) return "";
    auto name = [](InputVerdict v) {
        return v == InputVerdict::consistent ? "consistent"
               : v == InputVerdict::warned   ? "warned"
                                             : "refused";
    };
    return std::string("the input check says ") + name(checked) + ", the model " + name(model);
}

}  // namespace

std::string checks_agree(const Grid& marked, const Grid& cover) {
    return differ(verdict_of(check_cover({marked}, {cover}, Language::en)),
                  cover_verdict(marked, cover));
}

std::string checks_agree(const Grid& marked, const Grid& cover, const Grid& route) {
    return differ(verdict_of(check_routes({marked}, {cover}, {route}, Language::en)),
                  routes_verdict(marked, cover, route));
}

}  // namespace planner::check
