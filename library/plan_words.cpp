/*
 * Writes positions as text; only cell indices, which count from 0, are shifted by one.
 */
#include "plan_words.h"

#include "words.h"

namespace planner::chain {

std::string start_zone_line(const Result& run) {
    // No + 1 here: the zone already counts 0 to 9 on the ring.
    return stage3::start_zone_line(stage3::kUtf8, {run.start_zone.row, run.start_zone.col, {}});
}

std::string position_text(int row, int col) {
    std::string out = "(";
    out += std::to_string(row);
    out += ',';
    out += std::to_string(col);
    out += ')';
    return out;
}

std::string cell_text(const Cell& c) {
    return position_text(c.row + 1, c.col + 1);
}

}  // namespace planner::chain
