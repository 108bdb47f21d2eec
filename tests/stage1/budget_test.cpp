// The budget every search and question of stage one is handed, and the turns
// built from it.
#include "budget.h"

#include <gtest/gtest.h>

#include "tuning.h"

namespace planner::stage1 {
namespace {

// What a solver handed a budget may do after spending some of it: the spent
// work up to the budget's own is allowed, a unit more is not; an unlimited
// budget stays unlimited whatever is taken from it.
TEST(Budgets, AllowUpToTheirWorkAndNoMore) {
    struct Case {
        const char* name;
        Budget budget;
        Work spent;
        bool allowed, left_after;
    };
    const Case cases[] = {
        {"nothing spent", Budget(10), 0, true, true},
        {"all spent", Budget(10), 10, true, false},
        {"one unit over", Budget(10), 11, false, false},
        {"empty budget", Budget(0), 0, true, false},
        {"overdrawn budget", Budget(-5), 0, false, false},
        {"unlimited", Budget::unlimited(), Work{1} << 62, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.budget.allows(c.spent), c.allowed) << c.name;
        EXPECT_EQ(c.budget.less(c.spent).left(), c.left_after) << c.name;
    }
    EXPECT_EQ(Budget(10).at_most(4).work(), 4);
    EXPECT_EQ(Budget(10).at_most(-1).left(), false);
}

// The turns double up to the largest, and the frontier-based search's share
// stays eight times the search in any order's on every turn.
TEST(Budgets, TurnsDoubleUpToTheLargestAndShareExactly) {
    for (const Work first : {kAnyOrderAtStep, kAnyOrderAtOpening}) {
        Budget turn(first);
        for (int n = 0; n < 40; ++n, turn = next_turn(turn)) {
            EXPECT_LE(turn.work(), kAnyOrderPerGrid);
            EXPECT_EQ(frontier_share(turn).work(), 8 * turn.work()) << turn.work();
        }
        EXPECT_EQ(turn.work(), kAnyOrderPerGrid);
    }
}

}  // namespace
}  // namespace planner::stage1
