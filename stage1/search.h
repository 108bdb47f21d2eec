// The cover search of one marked grid: join every endpoint to one of the same
// pair value by connections through empty cells so that together they cover
// all 64 cells.
//
// The trial order is fixed and decides the result: connections are built one
// after another, each opened at the first unjoined endpoint in reading order,
// and every connection grows depth-first trying right, left, down, up; it ends
// at the first endpoint of its own pair value that it enters. The first cover
// met in that order is the result.
//
// The search walks exactly that order but cuts a branch when no cover can be
// reached from it (rules.h), so the first cover it meets is the same one.
//
//   Options      the rules that may cut and the checking hook
//   GridHints    what the driver knows of the grid from the board's earlier ones
//   Cover        the search's answer and what it spent
//   first_cover  the search
#pragma once

#include <cstdint>

#include "bits.h"
#include "budget.h"
#include "cut_hook.h"
#include "failed_states.h"
#include "frontier.h"
#include "rules.h"
#include "tuning.h"

namespace planner::stage1 {

// How the search runs: the rules that may cut, all by default; check_cut, when
// set, sees every cut.
struct Options {
    Rules rules = Rules::all();
    CheckCut check_cut;
};

// What the driver knows of a marked grid from the board's earlier ones.
struct GridHints {
    // The guide: a cover of the grid found already. The search goes along it
    // without asking the rules, as along a guide it found itself.
    const Links* guide = nullptr;
    // The earlier grids needed the frontier-based search: the search in any
    // order is not asked, as the frontier-based search decides sooner.
    bool hard = false;
};

struct Cover {
    bool found = false;                // the grid has a cover
    CoverGrid path{};                  // the first cover in trial order, when found
    std::int64_t nodes = 0;            // cells entered, as the literal search counts its calls
    std::int64_t any_order_nodes = 0;  // states tried by the search in any order
    std::int64_t frontier_states = 0;  // states gone through by the frontier-based search
    // The work of both, in one unit.
    Work work() const { return frontier_states + kAnyOrderStateCost * any_order_nodes; }
};

// Opens the first connection at the first endpoint of mp in reading order and
// returns the first cover in trial order. failed and frontier are kept over the
// marked grids of a board.
Cover first_cover(const MarkedGrid& mp, const Options& options, FailedStates& failed,
                  Frontier& frontier, const GridHints& hints = {});

}  // namespace planner::stage1
