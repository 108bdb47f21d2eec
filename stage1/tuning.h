// The tuning constants of stage one, each with its reason.
//
// They change the speed only, never the output: each one sets how long a
// search or a question may go on before another one takes a turn, how much
// room a buffer takes at once or when the driver starts a kind of work. Every
// search and question they steer answers exactly in the end, and the first
// cover in trial order is what tavrin writes, whoever found out first that it
// exists. The counts are in states: states of the frontier programme where not
// said otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace planner::stage1 {

// --- The search in any order -----------------------------------------------------
// The states it may try when asked where a connection opens. It finds most
// covers of a board with one in a few hundred states, and a question at an
// opening decides a whole connection's worth of states of the trial order.
inline constexpr int kAnyOrderAtOpening = 3000;
// The same when the connection has only grown by a cell: the state is nearly
// the last one asked, so a long search seldom decides what a short one did not.
inline constexpr int kAnyOrderAtStep = 300;
// Its states over all questions on one marked grid: past them it is not asked
// on that grid any more, and the frontier programme decides alone.
inline constexpr int kAnyOrderPerGrid = 2000000;
// What one of its states costs, in states of the frontier programme: the
// measured ratio of their costs on the hunted boards. The turns and the
// driver's accounts weigh its states by it.
inline constexpr int kAnyOrderStateCost = 6;

// --- Turns of the search in any order and the frontier programme ---------------
// The frontier programme's states per state of the search in any order on their
// turns: a third more time than the search gets (kAnyOrderStateCost), as the
// programme is the one sure to finish.
inline constexpr int kFrontierTurn = 8;

// --- The frontier programme ------------------------------------------------------
// The states the first way to lay the board may go through before the other
// three join it: most problems are answered this way alone, and where the first
// way is slow one of the others is often ten times quicker.
inline constexpr std::int64_t kFirstWayAlone = 32768;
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
// What the searches of a board may spend, the search in any order's states
// weighed by kAnyOrderStateCost, before the frontier programme looks for the
// first partner choice with a cover though no search needed it: on a board
// whose searches are quick, the questions would cost more than they save. Also
// the steps in which a question is answered before the search of the attempt
// it asks about, which would ask the programme the same.
inline constexpr std::int64_t kLongSearches = 100000;

}  // namespace planner::stage1
