// The written form of a grid: 8 lines of "value " items, each line ended by CR LF.
#pragma once

#include <string>

#include "board.h"

namespace planner {

inline constexpr const char* kLineEnd = "\r\n";  // every line end the programs write

// Appends the grid text of g to out.
void append_grid_text(std::string& out, const Grid& g);

}  // namespace planner
