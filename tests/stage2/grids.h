// Small helpers for writing grids in tests.
#pragma once

#include <array>
#include <string_view>

#include "board.h"

namespace planner::stage2::test_grids {

// A grid of kind G from eight rows of eight characters: a digit is its value, '.' is 0.
template <typename G>
G grid(const std::array<std::string_view, kRows>& rows) {
    G g{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) g[r][c] = rows[r][c] == '.' ? 0 : rows[r][c] - '0';
    return g;
}

}  // namespace planner::stage2::test_grids
