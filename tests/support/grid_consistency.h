// An independent model of the checks stages two and three make of their input
// (grid_checks.h), written another way: regions by union-find, shortest routes
// by relaxing distances until they settle. It tells only the verdict.
#pragma once

#include <string>

#include "board.h"
#include "grid_checks.h"

namespace planner::check {

enum class InputVerdict { consistent, warned, refused };

// The verdict on kolbeck's input, and on dunmere's and planview's.
InputVerdict cover_verdict(const Grid& marked, const Grid& cover);
InputVerdict routes_verdict(const Grid& marked, const Grid& cover, const Grid& route);

// The verdict that a check's result gives.
InputVerdict verdict_of(const GridCheck& found);

// Empty when grid_checks and the model agree on the grids; else what differs.
std::string checks_agree(const Grid& marked, const Grid& cover);
std::string checks_agree(const Grid& marked, const Grid& cover, const Grid& route);

}  // namespace planner::check
