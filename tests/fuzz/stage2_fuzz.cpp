// Fuzz target: stage two's whole in-memory path, from the all-connections
// file's bytes to the shortest-connections file's, the invariants of its result,
// its input check against an independent one, and that what it writes passes
// the next stage's check without a refusal.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_target.h"
#include "grid_checks.h"
#include "grid_consistency.h"
#include "invariants.h"
#include "kolbeck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    planner::fuzz::require(planner::check::stage2_output(input, planner::stage2::process(input)));
    planner::stage2::Connections c;
    if (!planner::stage2::read_connections(input, c).empty()) return 0;
    planner::fuzz::require(planner::check::checks_agree(c.marked.cells, c.map.cells));
    // What kolbeck writes, dunmere never refuses.
    const planner::RouteGrid route = planner::stage2::shorten(c).path;
    if (!planner::check_routes(c.marked, c.map, route, planner::Language::en).refusal.empty())
        planner::fuzz::require("a route kolbeck wrote is refused as outside its connection");
    return 0;
}
