/*
 * Measures distances backwards from a value's last endpoint, then walks forwards from the origin
 * along falling distances. paint_shortest_route needs the finished distance grid before its walk,
 * and both passes add to one node count. The route grid stays untouched when the origin was not
 * reached.
 */
#include "route.h"

namespace planner::stage2 {
namespace {

// True when the route of ch may step onto (row, col): on the board and in ch's cover region.
bool in_region(const CoverGrid& map, int ch, int row, int col) {
    return on_board(row, col) && map[row][col] == ch;
}

}  // namespace

Grid distances_to_last_endpoint(const CoverGrid& map, int ch, const lu& ends, std::int64_t& nodes) {
    Grid dist;
    for (auto& row : dist) row.fill(-1);
    // Endpoints of -1 stop here, before they could index dist.
    if (!in_region(map, ch, ends.fx, ends.fy)) return dist;

    // A cell's distance is set as it is queued, so none enters twice and kCells slots suffice.
    Cell queue[kCells];
    int head = 0, tail = 0;
    dist[ends.fx][ends.fy] = 0;
    queue[tail++] = {ends.fx, ends.fy};
    while (head < tail) {
        Cell c = queue[head++];
        ++nodes;
        for (int i = 0; i < 4; ++i) {
            int x = c.row + dxy[0][i], y = c.col + dxy[1][i];
            if (!in_region(map, ch, x, y) || dist[x][y] >= 0) continue;
            dist[x][y] = dist[c.row][c.col] + 1;
            queue[tail++] = {x, y};
        }
    }
    return dist;
}

RouteResult paint_shortest_route(const CoverGrid& map, int ch, const lu& ends, Cell origin,
                                 RouteGrid& path) {
    RouteResult result;
    Grid dist = distances_to_last_endpoint(map, ch, ends, result.nodes);

    int length = dist[origin.row][origin.col];
    if (length < 0) return result;
    result.minn = length;

    path[ends.sx][ends.sy] = ch;
    result.route.reserve(length + 1);
    result.route.push_back({ends.sx, ends.sy});
    Cell c = origin;
    // Stops with one move left: length 3 walks cells at distances 2 and 1, then the last endpoint
    // is painted below.
    for (int left = length; left > 1; --left) {
        for (int i = 0; i < 4; ++i) {
            int x = c.row + dxy[0][i], y = c.col + dxy[1][i];
            if (in_region(map, ch, x, y) && dist[x][y] == left - 1) {
                c = {x, y};
                break;
            }
        }
        path[c.row][c.col] = ch;
        result.route.push_back(c);
        ++result.nodes;
    }
    path[ends.fx][ends.fy] = ch;
    // Skipped only when both endpoints are one cell and nothing was walked.
    if (result.route.back() != Cell{ends.fx, ends.fy}) result.route.push_back({ends.fx, ends.fy});
    return result;
}

}  // namespace planner::stage2
