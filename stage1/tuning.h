// The tuning constants of stage one, each with its reason.
//
// They change the speed only, never the output: each one sets how long a
// search or a question may go on before another one takes a turn, how much
// room a buffer takes at once or when the driver starts a kind of work. Every
// search and question they steer answers exactly in the end, and the first
// cover in trial order is what tavrin writes, whoever found out first that it
// exists. Budgets are in work (budget.h): states of the frontier-based search,
// a state of the search in any order counting kAnyOrderStateCost of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "budget.h"

namespace planner::stage1 {

// --- The search in any order -----------------------------------------------------
// What one of its states costs, in states of the frontier-based search: the
// measured ratio of their costs on the hunted boards. Its budgets are counted
// in work like every other, so it spends this much on each state.
inline constexpr Work kAnyOrderStateCost = 6;
// What it may spend when asked where a connection opens: 3000 of its states. It
// finds most covers of a board with one in a few hundred states, and a question
// at an opening decides a whole connection's worth of states of the trial order.
inline constexpr Work kAnyOrderAtOpening = 3000 * kAnyOrderStateCost;
// The same when the connection has only grown by a cell, 300 of its states: the
// state is nearly the last one asked, so a long search seldom decides what a
// short one did not.
inline constexpr Work kAnyOrderAtStep = 300 * kAnyOrderStateCost;
// What it may spend over all questions on one marked grid, two million of its
// states: past that it is not asked on that grid any more, and the
// frontier-based search decides alone. Also the largest turn it gets.
inline constexpr Work kAnyOrderPerGrid = 2000000 * kAnyOrderStateCost;

// --- Turns of the search in any order and the frontier-based search -------------
// Each turn on a state has twice the budget of the last, up to kAnyOrderPerGrid:
// the work of all turns is at most about twice that of the last one.
constexpr Budget next_turn(Budget turn) {
    return Budget(std::min(2 * turn.work(), kAnyOrderPerGrid));
}
// On its turns the frontier-based search gets eight times what the search in
// any order gets: it is the one sure to finish, and it goes on where its last
// turn stopped, where the search in any order starts afresh. Where the search
// in any order decides, it mostly does so on its first turn, which the larger
// share does not change. Measured on the hunted boards: a fifth less time at
// the median than with a third more; the worst of a hunt against four times
// 5.2 ms with four, 4.7 ms with eight, and no slower elsewhere; the generated
// boards the same.
constexpr Budget frontier_share(Budget turn) {
    return Budget(8 * turn.work());
}

// --- The frontier-based search ---------------------------------------------------
// The states the first way to lay the board may go through before the other
// three join it: most problems are answered this way alone, and where the first
// way is slow one of the others is often ten times quicker.
inline constexpr Work kFirstWayAlone = 32768;
// The states each way's buffers, and the set of the layer being built, take
// room for at once: the system hands out the pages of that room only as they
// are first written, so room left unused costs nothing, and the buffers do not
// grow by copying into new pages. The hardest boards known need about this many.
inline constexpr std::size_t kLaneStates = std::size_t{1} << 17;
// The fewest slots of the set of the layer being built: small layers share the
// first pages instead of sizing the set anew.
inline constexpr std::size_t kLeastLayerSlots = 512;

// --- The failed-state table ------------------------------------------------------
// Its slots, as powers of two, when the first state is recorded and at its full
// size (256 and 16384). Most boards record no state, so the table starts empty
// and doubles as it fills; a search that fills it remembers this many.
inline constexpr int kFirstSlotBits = 8;
inline constexpr int kLastSlotBits = 14;

// --- The driver ------------------------------------------------------------------
// What the searches of a board may spend before the frontier-based search
// looks for the first partner choice with a cover though no search needed it:
// on a board whose searches are quick, the questions would cost more than they
// save. Also the steps in which a question is answered before the search of
// the attempt it asks about, which would ask the frontier-based search the same.
inline constexpr Work kLongSearches = 100000;
// What the questions may spend, after each attempt of a hard board, for each
// unit the searches spent: three. A search of a hard board costs about as much
// as a question, and the questions need a few where the searches need one for
// each attempt before the first with a cover; so on a board whose first cover
// is far the questions get there while the searches spend a third of what
// they do, and on one whose first cover is near the searches get there for at
// most four times what they alone spend, which is little. Measured on the
// hunted boards: the slowest took a quarter less than with one, and no less
// with four or six; what it costs shows on a board whose first cover follows
// one hard attempt (hunt-joins-01.txt, 5.9 ms against 3.8 with one), below the
// slowest with one.
inline constexpr Work kQuestionsPerSearch = 3;

}  // namespace planner::stage1
