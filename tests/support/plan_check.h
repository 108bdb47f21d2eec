// Checks of what the C interface returns, used by its fuzz target and its unit
// tests. Each returns an empty string when all hold, else a one-line
// description of the first one broken.
#pragma once

#include <string>
#include <string_view>

#include "planner.h"

namespace planner::check {

// A filled plan agrees with itself: an outcome and its fields; every count
// within its slots; every connection's cover cells those of its value in the
// cover grid; every route a walk between its two blocks of neighbouring cells from its first end to
// its last through its own cover, on exactly the route grid's cells of its
// value; ranks, ranking and instructions agreeing with the route counts.
std::string plan_consistency(const planner_plan& plan);

// The JSON parses and has the shape of docs/plan.schema.json: its keys in
// order, each value of its type and range, null where the outcome has none.
std::string json_shape(std::string_view json);

}  // namespace planner::check
