// Fuzz target: stage three's whole in-memory path, from the shortest-connections
// file's bytes to the report's, the invariants of its result, and its input
// check against an independent one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dunmere.h"
#include "fuzz_target.h"
#include "grid_consistency.h"
#include "invariants.h"
#include "plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    planner::fuzz::require(planner::check::stage3_output(input, planner::stage3::process(input)));
    planner::stage3::Grids g;
    if (planner::stage3::read_grids(input, g).empty())
        planner::fuzz::require(
            planner::check::checks_agree(g.marked.cells, g.cover.cells, g.map.cells));
    return 0;
}
