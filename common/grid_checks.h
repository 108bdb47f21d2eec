// Checks that a stage's input grids could have been written by the stage
// before it: kolbeck's input by tavrin (the marked grid against the cover),
// dunmere's and planview's by kolbeck (the route grid besides).
#pragma once

#include <string>

#include "board.h"
#include "messages.h"

namespace planner {

// What a check found: a refusal, when a plan made from the grids would be
// plainly wrong, or a warning naming the first inconsistency and its cell;
// both empty when the grids are consistent.
struct GridCheck {
    std::string refusal;
    std::string warning;
};

// The marked grid against the cover, in this order: every block holds a pair
// value 1 to 8 and every pair value stands on exactly two blocks; every cover
// cell holds a pair value; every block lies under its own value; the cells of
// every connection form one region. Finds warnings only.
GridCheck check_cover(const MarkedGrid& marked, const CoverGrid& cover, Language lang);

// check_cover, then the route grid: a route cell outside its own connection is
// refused (on a consistent cover kolbeck never paints one there, and the
// ranking would count it); every route of two cells or more holds its two
// blocks, is joined from end to end and is a shortest route inside its
// connection (a warning otherwise). A value without a route, or with a route
// of one cell, is left to the plan's own warnings. The route grid is not
// checked where the cover is inconsistent, as kolbeck's routes on such a cover
// are whatever its searches found (a search for the cover's value at another
// value's block paints its own first block, wherever that lies).
GridCheck check_routes(const MarkedGrid& marked, const CoverGrid& cover, const RouteGrid& route,
                       Language lang);

}  // namespace planner
