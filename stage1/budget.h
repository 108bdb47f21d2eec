// The one unit in which stage one's searches and questions count their work,
// and the budget a solver is handed in it.
//
// A unit of work is one state gone through by the frontier-based search; a state
// tried by the search in any order costs kAnyOrderStateCost of them (tuning.h),
// the measured ratio of their costs. Each solver counts what it has spent
// itself and is told how much more it may spend, as a SAT solver is handed a
// conflict budget: the search in any order, the frontier-based search and the
// questions for the first choice with a cover all take a Budget, so the turns
// between them and the driver's accounts compare like with like.
//
//   Work    an amount of work
//   Budget  how much more a solver may spend
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace planner::stage1 {

// An amount of work, in states of the frontier-based search.
using Work = std::int64_t;

// How much more work a solver may spend before it answers unknown.
class Budget {
  public:
    // A budget that never runs out.
    static constexpr Budget unlimited() { return Budget(kUnlimited); }
    // A budget of work; none at all when work is 0 or less.
    constexpr explicit Budget(Work work) : work_(work) {}

    // Whether a solver that has spent this much since it was handed the budget may go on.
    constexpr bool allows(Work spent) const { return spent <= work_; }
    // Whether anything is left to spend.
    constexpr bool left() const { return work_ > 0; }
    // What is left once spent is spent.
    constexpr Budget less(Work spent) const {
        return work_ == kUnlimited ? *this : Budget(work_ - spent);
    }
    // This budget or at most work, whichever is smaller.
    constexpr Budget at_most(Work work) const { return Budget(std::min(work_, work)); }
    // The budget's amount; meaningful for a limited one.
    constexpr Work work() const { return work_; }

  private:
    static constexpr Work kUnlimited = std::numeric_limits<Work>::max();
    Work work_;
};

}  // namespace planner::stage1
