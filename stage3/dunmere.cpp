#include "dunmere.h"

#include "plan.h"
#include "report.h"

namespace planner::stage3 {

StageOutput process(std::string_view input) {
    Grids grids;
    StageOutput out;
    out.error = read_grids(input, grids);
    if (out.error.empty()) out.bytes = format_report(make_plan(grids));
    return out;
}

}  // namespace planner::stage3
