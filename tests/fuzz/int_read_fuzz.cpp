// Fuzz target: the integer read over arbitrary bytes, against a model of the read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_target.h"
#include "invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    planner::fuzz::require(planner::check::int_reads(bytes));
    return 0;
}
