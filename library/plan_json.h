// The plan as JSON: what pickup writes in 最后结果.json and the library and the
// page hand out.
#pragma once

#include <string>

#include "chain.h"

namespace planner::chain {

// The version of the JSON form; it changes only when a key changes meaning or goes.
inline constexpr int kJsonVersion = 1;

// The run as JSON (UTF-8, keys in a fixed order, no file bytes), ending in CR LF.
std::string to_json(const Result& run);

}  // namespace planner::chain
