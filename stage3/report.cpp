#include "report.h"

#include "grid_text.h"
#include "words.h"

namespace planner::stage3 {
namespace {

// A heading line, the echo of a grid and the empty line after it.
void append_echo(std::string& out, std::string_view heading, const Grid& g) {
    out += heading;
    out += kLineEnd;
    for (const auto& row : g) {
        out += echo_line(kGbk, row);
        out += kLineEnd;
    }
    out += kLineEnd;
}

}  // namespace

std::string format_report(const Plan& plan) {
    std::string out;
    append_echo(out, kGbk.marked_heading, plan.grids.marked.cells);
    append_echo(out, kGbk.cover_heading, plan.grids.cover.cells);
    append_echo(out, kGbk.route_heading, plan.grids.map.cells);
    out += kGbk.ranking_heading;
    out += kLineEnd;
    for (const col& record : plan.ar) out += ranking_item(kGbk, record);
    out += kLineEnd;
    out += start_zone_line(kGbk, plan.zone);
    out += kLineEnd;
    // Each instruction opens with a line end: the first leaves an empty line
    // after the start zone, and the last instruction has none after it.
    for (const col& record : plan.ar) {
        out += kLineEnd;
        out += instruction(kGbk, record);
    }
    return out;
}

}  // namespace planner::stage3
