// Fuzz target: stage two's whole in-memory path, from the all-connections
// file's bytes to the shortest-connections file's, and the invariants of its result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_target.h"
#include "invariants.h"
#include "kolbeck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    planner::fuzz::require(planner::check::stage2_output(input, planner::stage2::process(input)));
    return 0;
}
