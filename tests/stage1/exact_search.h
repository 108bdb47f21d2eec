// The exact full-cover search, the oracle that needs no budget.
//
// It decides whether a full cover can still be reached from a state by a
// dynamic program over the cells in reading order, which keeps for the line
// between the cells done and the cells to come only how the chains cross it.
// The first full cover in trial order then follows by a walk: from each state
// it goes into the first child, in trial order, from which a full cover can
// still be reached. Nothing of the fast search is used: no rule, no budget, no
// table that forgets.
#pragma once

#include <optional>

#include "board.h"
#include "literal_search.h"
#include "tavrin.h"

namespace planner::stage1::exact {

// True when, in state s of the literal search, the connection of pair value k
// whose last cell is head and the connections after it can still complete a
// full cover: the unjoined endpoints and head can be joined in pairs of one
// pair value by chains through all uncovered empty cells.
bool completable(const literal::SearchState& s, Cell head, int k);

// The first full cover in trial order from that state, or nothing.
std::optional<CoverGrid> resume(const literal::SearchState& s, Cell head, int k);

// The first full cover in trial order of marked grid mp, opened at its first
// endpoint in reading order, or nothing.
std::optional<CoverGrid> first_cover(const MarkedGrid& mp);

// The 81 partner choices in order, as tavrin tries them; nodes stays 0.
Result solve(const MarkedBoard& board);

}  // namespace planner::stage1::exact
