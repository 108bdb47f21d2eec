// tavrin with the literal search in place of the fast one, for timing the two
// whole programs side by side.
#include "file_names.h"
#include "literal_search.h"
#include "stage_main.h"

namespace {

planner::StageOutput process(std::string_view input, planner::Language lang) {
    const planner::stage1::BoardAsRead grid = planner::stage1::read_initial_grid(input, lang);
    planner::StageOutput out;
    out.error = grid.refusal;
    if (out.error.empty())
        out.bytes = planner::stage1::format_result(
            *planner::stage1::literal::solve(planner::stage1::mark_first_blocks(grid), -1));
    return out;
}

}  // namespace

int main() {
    return planner::run_stage("tavrin_literal", planner::kInitialGridFile,
                              planner::kConnectionsFile, process);
}
