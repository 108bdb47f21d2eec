// A grid written in a test as its values in reading order.
#pragma once

#include <string_view>

#include "board.h"
#include "int_read.h"

namespace planner {

// The grid of text, a plain Grid or a grid of one kind: its first 64 values in
// reading order, any whitespace between.
template <typename G = Grid>
G grid_of(std::string_view text) {
    G g{};
    IntReader reader(text);
    for (auto& row : g)
        for (int& v : row) reader.read(v);
    return g;
}

}  // namespace planner
