/*
 * Finds the first full cover by plain backtracking. open_connection, resume and DFS call one
 * another: one marks a start endpoint, the next tries neighbours, and DFS enters a cell and, at a
 * far endpoint, opens the next connection or accepts the cover. All three work on one SearchState,
 * and a branch that fails clears its own marks before returning, so the caller can try its next
 * neighbour.
 */
#include "literal_search.h"

namespace planner::stage1::literal {
namespace {

// Marks the opening endpoint (a, b) and tries its four neighbours in order.
bool open_connection(SearchState& s, int a, int b) {
    const int k = s.mp[a][b];
    s.vis[a][b] = true;
    s.path[a][b] = k;
    if (resume(s, {a, b}, k)) return true;
    s.vis[a][b] = false;
    s.path[a][b] = 0;
    return false;
}

}  // namespace

bool validp(int x, int y) {
    return on_board(x, y);
}

// validp comes first because the grids are indexed right after it. An endpoint of another value is
// refused; one of value k is the goal.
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
        // space matters only once no unjoined endpoint is left, since the first one met returns
        // from inside the loop.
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
    if (resume(s, {x, y}, k)) return true;
    s.path[x][y] = 0;
    return false;
}

bool resume(SearchState& s, Cell head, int k) {
    for (int t = 0; t < 4; ++t) {
        int nx = head.row + dx[t], ny = head.col + dy[t];
        if (validp(nx, ny) && valid(s, nx, ny, k) && DFS(s, nx, ny, k)) return true;
        if (s.out_of_budget) return false;
    }
    return false;
}

bool first_cover(SearchState& s) {
    for (int i = 0; i < kCells; ++i) {
        auto [a, b] = cell_at(i);
        if (s.mp[a][b] != 0) return open_connection(s, a, b);
    }
    return false;  // no endpoint at all: nothing can be joined
}

std::optional<Result> solve(const MarkedBoard& board, std::int64_t node_budget) {
    Result result;
    for (int attempt = 0; attempt < 81; ++attempt) {
        SearchState s;
        s.mp = marked_grid(board, PartnerChoice(attempt));
        // The budget is shared by all choices: with 100 allowed and 60 spent, the next search gets
        // 40.
        s.node_budget = node_budget < 0 ? -1 : node_budget - result.nodes;
        bool found = first_cover(s);
        result.nodes += s.nodes;
        if (s.out_of_budget) return std::nullopt;
        if (found) {
            result.found = true;
            result.attempt = attempt;
            result.marked = s.mp;
            result.cover = s.path;
            break;
        }
    }
    return result;
}

}  // namespace planner::stage1::literal
