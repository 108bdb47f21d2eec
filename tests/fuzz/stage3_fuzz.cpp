// Fuzz target: stage three's whole in-memory path, from the shortest-connections
// file's bytes to the report's, and the invariants of its result.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dunmere.h"
#include "fuzz_target.h"
#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    planner::fuzz::require(planner::check::stage3_output(input, planner::stage3::process(input)));
    return 0;
}
