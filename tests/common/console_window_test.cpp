/*
 * Runs waits_for_key over a table of console states and compares each answer with the expected
 * one. The table starts from the one state that waits and varies its count or its flags, so a
 * failing case points to the condition that broke.
 */
#include "console_window.h"

#include <gtest/gtest.h>

namespace planner {
namespace {

struct WaitCase {
    const char* name;
    ConsoleState console;
    bool waits;
    friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class WaitForKey : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitForKey, OnlyInAWindowOfItsOwn) {
    EXPECT_EQ(waits_for_key(GetParam().console), GetParam().waits);
}

// Waiting needs a count of exactly 1 and all three flags true; counts of 0, 2 and 3 give false
// even with the flags set.
INSTANTIATE_TEST_SUITE_P(
    Consoles, WaitForKey,
    testing::Values(WaitCase{"DoubleClicked", {1, true, true, true}, true},
                    WaitCase{"FromCmd", {2, true, true, true}, false},
                    WaitCase{"StartedByPickupInItsWindow", {3, true, true, true}, false},
                    WaitCase{"NoConsole", {0, false, false, false}, false},
                    WaitCase{"ConsoleListUnknown", {0, true, true, true}, false},
                    WaitCase{"InputRedirected", {1, false, true, true}, false},
                    WaitCase{"OutputRedirected", {1, true, false, true}, false},
                    WaitCase{"ErrorRedirected", {1, true, true, false}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace planner
