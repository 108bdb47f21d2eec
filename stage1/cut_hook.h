// The checking hook: the tests see every branch the search cuts, and check
// that no cover can be reached from it.
//
//   CutState   a state the search cut, and the rule that cut it
//   CheckCut   the hook, called with every cut
#pragma once

#include <functional>

#include "board.h"
#include "rules.h"

namespace planner::stage1 {

// A state the search cut: the marked grid, the cover grid so far (0 where no
// connection runs yet), the last cell of the connection being built (its head)
// and that connection's pair value.
struct CutState {
    const MarkedGrid& mp;
    const CoverGrid& path;
    Cell head;
    int k;
    Rule rule;  // the rule that cut it
};

using CheckCut = std::function<void(const CutState&)>;

}  // namespace planner::stage1
