// tavrin with the literal search in place of the fast one, for timing the two
// whole programs side by side.
#include "file_names.h"
#include "literal_search.h"
#include "stage_main.h"

namespace {

planner::StageOutput process(std::string_view input, planner::Language lang) {
    planner::stage1::MarkedBoard board;
    planner::StageOutput out;
    out.error = planner::stage1::read_initial_grid(input, board, lang);
    if (out.error.empty())
        out.bytes = planner::stage1::format_result(*planner::stage1::literal::solve(board, -1));
    return out;
}

}  // namespace

int main() {
    return planner::run_stage("tavrin_literal", planner::kInitialGridFile,
                              planner::kConnectionsFile, process);
}
