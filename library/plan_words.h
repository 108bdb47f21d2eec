// The plan in words for people: the lines and positions as the report and
// the summaries write them.
#pragma once

#include <string>

#include "board.h"
#include "chain.h"

namespace planner::chain {

// The start-zone line of the report, in UTF-8: 启动区(9,9).
std::string start_zone_line(const Result& run);

// A position as people read it: "(row,column)".
std::string position_text(int row, int col);

// A cell as people read it, counted from 1 as in the report: "(8,7)".
std::string cell_text(const Cell& c);

}  // namespace planner::chain
