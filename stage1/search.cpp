#include "search.h"

namespace planner::stage1 {
namespace {

// Tries the four neighbours of the opening endpoint (a, b) in order.
bool open_connection(SearchState& s, int a, int b) {
    const int k = s.mp[a][b];
    s.vis[a][b] = true;
    s.path[a][b] = k;
    for (int t = 0; t < 4; ++t) {
        int nx = a + dx[t], ny = b + dy[t];
        if (validp(nx, ny) && valid(s, nx, ny, k) && DFS(s, nx, ny, k)) return true;
        if (s.out_of_budget) return false;
    }
    s.vis[a][b] = false;
    s.path[a][b] = 0;
    return false;
}

}  // namespace

bool validp(int x, int y) { return on_board(x, y); }

bool valid(const SearchState& s, int x, int y, int k) {
    return validp(x, y) && s.path[x][y] == 0 && (s.mp[x][y] == 0 || s.mp[x][y] == k) &&
           !s.vis[x][y];
}

bool DFS(SearchState& s, int x, int y, int k) {
    if (s.node_budget >= 0 && s.nodes >= s.node_budget) {
        s.out_of_budget = true;
        return false;
    }
    ++s.nodes;
    s.path[x][y] = k;
    if (s.mp[x][y] == k) {
        // The far endpoint: the connection is finished.
        s.vis[x][y] = true;
        int space = 0;
        for (int i = 0; i < kCells; ++i) {
            auto [a, b] = cell_at(i);
            if (s.mp[a][b] != 0 && !s.vis[a][b]) {
                if (open_connection(s, a, b)) return true;
                s.vis[x][y] = false;
                s.path[x][y] = 0;
                return false;
            }
            if (s.path[a][b] == 0) ++space;
        }
        if (space == 0) return true;
        s.vis[x][y] = false;
        s.path[x][y] = 0;
        return false;
    }
    for (int t = 0; t < 4; ++t) {
        int nx = x + dx[t], ny = y + dy[t];
        if (valid(s, nx, ny, k) && DFS(s, nx, ny, k)) return true;
        if (s.out_of_budget) break;
    }
    s.path[x][y] = 0;
    return false;
}

bool first_cover(SearchState& s) {
    for (int i = 0; i < kCells; ++i) {
        auto [a, b] = cell_at(i);
        if (s.mp[a][b] != 0) return open_connection(s, a, b);
    }
    return false;  // no endpoint at all: nothing can be joined
}

}  // namespace planner::stage1
