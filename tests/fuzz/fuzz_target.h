// What every fuzz target does with one input: run the code, check the result.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace planner::fuzz {

// Stops the run with the broken invariant when fault is not empty, so that
// libFuzzer keeps the input as a crash.
inline void require(const std::string& fault) {
    if (fault.empty()) return;
    std::fprintf(stderr, "invariant broken: %s\n", fault.c_str());
    std::abort();
}

}  // namespace planner::fuzz
