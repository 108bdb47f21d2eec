// The board as the attempts see it: the grid with the first block of each code
// raised, and where each code's blocks lie.
#pragma once

#include <array>
#include <vector>

#include "board.h"

namespace planner::stage1 {

// An accepted initial grid marked: every positive code counted, the first block
// of each code (its anchor) raised by 4.
struct MarkedBoard {
    MarkedGrid mp{};  // the marked grid before any partner is raised
    std::array<std::vector<Cell>, kMaxCode + 1> color;  // blocks of each code 1..9 in reading order
};

}  // namespace planner::stage1
