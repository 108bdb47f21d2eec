// Fuzz target: stage one's whole in-memory path, from the initial grid file's
// bytes to the all-connections file's: the invariants of its result, and its
// bytes against those of the exact search. Every cover found goes on through
// stages two and three, so that their checks also see real covers of odd boards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dunmere.h"
#include "exact_search.h"
#include "fuzz_target.h"
#include "invariants.h"
#include "kolbeck.h"
#include "tavrin.h"

namespace {

// Empty when the output is the one the exact search gives for a good grid.
std::string same_as_exact(std::string_view input, const planner::StageOutput& out) {
    using namespace planner::stage1;
    const BoardAsRead grid = read_initial_grid(input);
    if (!grid.refusal.empty()) return "";  // bad input: checked above
    if (out.bytes == format_result(exact::solve(mark_first_blocks(grid)))) return "";
    return "the output differs from the exact search's";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace planner;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    StageOutput one = stage1::process(input);
    fuzz::require(check::stage1_output(input, one));
    fuzz::require(same_as_exact(input, one));
    if (!one.error.empty() || one.bytes.starts_with("No solution.")) return 0;
    StageOutput two = stage2::process(one.bytes);
    fuzz::require(check::stage2_output(one.bytes, two));
    fuzz::require(check::stage3_output(two.bytes, stage3::process(two.bytes)));
    return 0;
}
