// The literal full-cover search, kept as the oracle for the fast search.
//
// It tries every route in the fixed order: connections are built one after
// another, each opened at the first unjoined endpoint in reading order, and
// every connection grows depth-first trying right, left, down, up. The first
// full cover met in that order is the result. Nothing is pruned, so it is slow;
// a node budget lets the tests give up on boards it cannot finish in time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "board.h"
#include "tavrin.h"

namespace planner::stage1::literal {

// --- Directions, in trial order: right, left, down, up ------------------------
inline constexpr std::array<int, 4> dx{0, 0, 1, -1};  // row step
inline constexpr std::array<int, 4> dy{1, -1, 0, 0};  // column step

// --- Search state --------------------------------------------------------------
struct SearchState {
    MarkedGrid mp{};                                   // marked grid: 0 empty, else the pair value
    CoverGrid path{};                                  // cover grid being built: 0 uncovered
    std::array<std::array<bool, kCols>, kRows> vis{};  // joined endpoints
    std::int64_t nodes = 0;                            // DFS calls made
    std::int64_t node_budget = -1;                     // stop after this many calls; -1: no limit
    bool out_of_budget = false;                        // set when the budget ran out
};

// --- Predicates ----------------------------------------------------------------
// True when (x, y) lies on the board.
bool validp(int x, int y);
// True when the connection of pair value k may enter (x, y).
bool valid(const SearchState& s, int x, int y, int k);

// --- Search --------------------------------------------------------------------
// The connection of pair value k enters (x, y); true once a full cover is
// complete (the state then holds it), false with the state as it was.
bool DFS(SearchState& s, int x, int y, int k);

// The connection of pair value k, whose last cell is head, goes on from there:
// the four neighbours in order, as DFS does after entering an empty cell.
bool resume(SearchState& s, Cell head, int k);

// Opens the first connection at the first endpoint of s.mp in reading order and
// searches; true with s.path the first full cover. s.path and s.vis must be clear.
bool first_cover(SearchState& s);

// --- Driver --------------------------------------------------------------------
// The 81 partner choices in order, searched within node_budget DFS calls in all;
// the result, or nothing when the budget ran out before the result was decided.
std::optional<Result> solve(const MarkedBoard& board, std::int64_t node_budget);

}  // namespace planner::stage1::literal
