/*
 * Writes a grid as text, with a space after every value, the row's last included.
 */
#include "grid_text.h"

namespace planner {

void append_grid_text(std::string& out, const Grid& g) {
    for (const auto& row : g) {
        for (int v : row) {
            out += std::to_string(v);
            out += ' ';
        }
        out += kLineEnd;
    }
}

}  // namespace planner
