/*
 * Finds shortest connections by exhaustive search, as a yardstick for the tests. shorten() records
 * each marked value's endpoints, then starts from each origin whose cover value is still
 * unsearched. There dfs1() finds the length, and dfs2() needs the minn it left in State to pick
 * the route. Inside State the board runs from 1 to 8; callers count from 0.
 */
#include "literal_search.h"

namespace planner::stage2::literal {
namespace {

// Up, down, left, right: this order decides which of several equally short routes dfs2() paints.
const int dxy[2][4] = {{-1, 1, 0, 0}, {0, 0, -1, 1}};

bool count_node(State& s) {
    // The flag is not cleared again, so later calls on this State return at once and the results
    // are incomplete.
    if (s.nodes >= s.node_budget) s.out_of_budget = true;
    ++s.nodes;
    return s.out_of_budget;
}

void load_map(State& s, const CoverGrid& map) {
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        s.map[row + 1][col + 1] = map[row][col];
    }
}

RouteGrid route_grid(const State& s) {
    RouteGrid g{};
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        g[row][col] = s.path[row + 1][col + 1];
    }
    return g;
}

}  // namespace

void dfs1(State& s, int r, int c, int step, int ch) {
    if (count_node(s)) return;
    if (r == s.road[ch].fx && c == s.road[ch].fy) {
        if (step < s.minn) s.minn = step;
        return;
    }
    // The caller clears this mark after the call. An origin's mark stays, but blocks no later
    // search in shorten(), where each cover value is searched once.
    s.vis[r][c] = 1;
    for (int i = 0; i < 4; ++i) {
        int x = r + dxy[0][i], y = c + dxy[1][i];
        if (x < 1 || x > 8 || y < 1 || y > 8 || s.vis[x][y] != 0 || s.map[x][y] != ch) continue;
        dfs1(s, x, y, step + 1, ch);
        s.vis[x][y] = 0;
    }
}

void dfs2(State& s, int r, int c, int step, int ch) {
    if (count_node(s)) return;
    if (s.flag) return;
    const Lu& e = s.road[ch];
    if (r == e.fx && c == e.fy && step == s.minn) {
        s.flag = true;
        s.path[e.sx][e.sy] = ch;
        // These are the cells between the ends. The start is painted from road, since it may
        // differ from the origin.
        for (int k = 1; k <= step - 1; ++k) s.path[s.prex[k]][s.prey[k]] = ch;
        s.path[e.fx][e.fy] = ch;
        return;
    }
    s.vis[r][c] = 1;
    for (int i = 0; i < 4; ++i) {
        int x = r + dxy[0][i], y = c + dxy[1][i];
        if (x < 1 || x > 8 || y < 1 || y > 8 || s.vis[x][y] != 0 || s.map[x][y] != ch) continue;
        s.prex[step + 1] = x;
        s.prey[step + 1] = y;
        dfs2(s, x, y, step + 1, ch);
        s.vis[x][y] = 0;
    }
}

Run search_once(const CoverGrid& map, int ch, const lu& ends, Cell origin,
                std::int64_t node_budget) {
    State s;
    s.node_budget = node_budget;
    load_map(s, map);
    s.road[ch] = {ends.sx + 1, ends.sy + 1, ends.fx + 1, ends.fy + 1};
    dfs1(s, origin.row + 1, origin.col + 1, 0, ch);
    dfs2(s, origin.row + 1, origin.col + 1, 0, ch);
    return {s.minn, route_grid(s), {}, s.nodes, s.out_of_budget};
}

Run shorten(const MarkedGrid& marked, const CoverGrid& map, std::int64_t node_budget) {
    State s;
    s.node_budget = node_budget;
    load_map(s, map);
    int f[kMaxCode + 1] = {};
    int ar[10][10] = {};
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            int xx = marked[i - 1][j - 1];
            // Must come before the next test, or a value's first sighting would also be stored as
            // its end.
            if (xx > 0 && f[xx] == 1) s.road[xx].fx = i, s.road[xx].fy = j;
            if (xx > 0 && f[xx] == 0) s.road[xx].sx = i, s.road[xx].sy = j, f[xx] = 1, ar[i][j] = 1;
        }
    }
    // From here f means already searched. A marked 9 keeps its 1 and is skipped.
    for (int v = 1; v <= 8; ++v) f[v] = 0;
    Run run;
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            if (ar[i][j] != 1 || f[s.map[i][j]] != 0) continue;
            int ch = s.map[i][j];
            f[ch] = 1;
            s.minn = 63;
            s.flag = false;
            dfs1(s, i, j, 0, ch);
            dfs2(s, i, j, 0, ch);
            run.searches.push_back({{i - 1, j - 1}, ch, s.minn});
        }
    }
    run.path = route_grid(s);
    run.nodes = s.nodes;
    run.out_of_budget = s.out_of_budget;
    return run;
}

}  // namespace planner::stage2::literal
