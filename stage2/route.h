// The shortest-route search of one pair value: the first shortest route from an
// origin cell to the value's last endpoint that runs only through the cells the
// cover grid gives that value, painted into the route grid.
//
// "First" is fixed by the direction order up, down, left, right: of all shortest
// routes, the one whose sequence of moves comes first in that order. The search
// is breadth-first: distances to the last endpoint inside the cover region, then
// a walk from the origin that at every cell takes the first direction whose
// neighbour lies one move nearer. That gives the same length and the same route
// as trying every route depth-first in that order, in time proportional to the
// size of the region.
#pragma once

#include <cstdint>
#include <vector>

#include "board.h"

namespace planner::stage2 {

// --- Directions, in trial order: up, down, left, right -------------------------
inline constexpr int dxy[2][4] = {
    {-1, 1, 0, 0},  // row step
    {0, 0, -1, 1},  // column step
};

// --- Endpoint table --------------------------------------------------------------
// The first and last endpoint of one value, by row and column index; -1 (off the
// board) where the value has no such endpoint. A value with a last endpoint has
// a first one.
struct lu {
    int sx = -1, sy = -1;  // first endpoint
    int fx = -1, fy = -1;  // last endpoint
};

// --- Search ----------------------------------------------------------------------
// The length reported when there is no route. No shortest route has 63 moves:
// such a route passes all 64 cells, so its region would be the whole board, on
// which a shortest route has at most 14 moves; a smaller region has at most 63
// cells, so its routes have at most 62 moves.
inline constexpr int kNoRoute = 63;

struct RouteResult {
    int minn = kNoRoute;      // moves of the shortest route; kNoRoute when there is none
    std::int64_t nodes = 0;   // cells settled by the distance pass plus cells walked
    std::vector<Cell> route;  // the cells painted, in the order painted: the first
                              // endpoint, the cells walked, the last endpoint
};

// Moves from every cell of ch's cover region to the last endpoint (fx, fy) by
// moves inside the region; -1 for cells that cannot reach it and cells outside.
// All -1 when the last endpoint is off the board or outside the region.
Grid distances_to_last_endpoint(const CoverGrid& map, int ch, const lu& ends, std::int64_t& nodes);

// Finds the first shortest route of ch from origin to its last endpoint and, if
// there is one, writes ch into path on the first endpoint, on the route's cells
// between origin and last endpoint, and on the last endpoint. The origin itself
// is painted only when it is the first endpoint. Nothing else changes. The
// origin lies in ch's cover region: the value searched is the origin's own.
RouteResult paint_shortest_route(const CoverGrid& map, int ch, const lu& ends, Cell origin,
                                 RouteGrid& path);

}  // namespace planner::stage2
