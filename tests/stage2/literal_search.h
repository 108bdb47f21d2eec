// The two-pass route search done the long way, kept as the oracle for the
// breadth-first search: dfs1 tries every route and keeps the shortest length,
// dfs2 walks the same routes again and paints the first one of that length.
// With it comes the driver loop over the first endpoints, so that whole route
// grids can be compared. Coordinates are row and column numbers 1..8; 0 and 9
// are the ring just outside the board, and (0, 0) stands for "no endpoint".
#pragma once

#include <cstdint>
#include <vector>

#include "board.h"
#include "kolbeck.h"

namespace planner::stage2::literal {

// --- Search state -------------------------------------------------------------------
struct Lu {
    int sx = 0, sy = 0, fx = 0, fy = 0;  // first and last endpoint; 0 for none
};

struct State {
    int map[10][10] = {};              // cover grid
    int vis[10][10] = {};              // cells of the route being tried
    int path[10][10] = {};             // route grid
    int prex[65] = {}, prey[65] = {};  // cell after k moves on the route being tried
    Lu road[kMaxCode + 1] = {};        // endpoint table
    int minn = 63;
    bool flag = false;
    std::int64_t nodes = 0;        // dfs1 and dfs2 calls
    std::int64_t node_budget = 0;  // stop once nodes reaches it
    bool out_of_budget = false;
};

// --- Searches -----------------------------------------------------------------------
// Lowers minn to the length of the shortest route of ch that extends the current one.
void dfs1(State& s, int r, int c, int step, int ch);
// Paints the first route of ch that extends the current one and has minn moves.
void dfs2(State& s, int r, int c, int step, int ch);

// --- Comparison helpers -------------------------------------------------------------
// One search from origin for ch on a fresh state: the length and the route grid.
struct Run {
    int minn = 63;
    RouteGrid path{};
    std::vector<SearchRecord> searches;
    std::int64_t nodes = 0;
    bool out_of_budget = false;
};
Run search_once(const CoverGrid& map, int ch, const lu& ends, Cell origin,
                std::int64_t node_budget);

// The driver over the two grids: endpoint table, first-endpoint marks, one
// search per value in the reading order of the first endpoints.
Run shorten(const MarkedGrid& marked, const CoverGrid& map, std::int64_t node_budget);

}  // namespace planner::stage2::literal
