// An exact answer to "can the connections still be finished": whether the tips
// left (the unjoined endpoints and the head of the connection being built) can
// be joined in pairs of one value by chains through all uncovered empty cells.
//
// A dynamic programme over the cells in reading order. Between the decided
// cells and the rest lie at most nine links (one into each column of the next
// row, and one to the right of the last cell decided); its state says which of
// them a chain runs through and how those chains go on inside the decided
// part: two such links belong to one chain, or one is the loose end of a chain
// that began at a tip of a known value. An 8-wide board keeps that state small,
// so the cost grows with the board's width, not with the number of routes.
// How many states it meets depends on where the tips lie; the board is gone
// through from each of its four sides at once where the first way is slow,
// and the answer comes from whichever gets through first. The next call
// starts with the way that looked quickest, and each way goes on from its
// last run's layers as far as the new problem agrees with the last one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bits.h"

namespace planner::stage1 {

// The answer of every search and question of stage one that may stop short.
enum class Answer {
    found,    // a full cover exists: the tips can be joined
    none,     // no full cover exists
    unknown,  // the budget ran out first
};

// What is left to cover; bit i of a set is the cell at reading-order position i.
struct CoverProblem {
    Bits free = 0;                    // uncovered empty cells: each lies inside a chain
    Bits tips = 0;                    // cells where a chain ends
    std::array<int, kCells> value{};  // the value of the tip on each cell; equal values join
};

// The buffers of one way of the programme: the frontier states after each cell
// so far, one layer after another, each with the state before it that it came
// from; kept after the run for the next one on the same cells.
struct FrontierLane {
    std::vector<std::uint64_t> states;  // all layers
    std::vector<std::uint32_t> parent;  // for each state, the index of the one it came from
    std::size_t layer = 0;              // where the last layer begins
    std::uint32_t from = 0;             // the state the new layer's states come from now
    // The board as this lane lays it, and how far the lane has got.
    int way = 0;  // which of the four ways
    std::uint64_t free = 0, tips = 0;
    std::array<int, kCells> label{};  // the label of the tip on each cell
    int first_cell = 0, next_cell = 0, last_cell = -1;
    int start_cell = 0;  // the cell this run started from
    // Where the layer of the states before each cell from first_cell to
    // next_cell begins.
    std::array<std::uint32_t, kCells + 1> layer_at{};
    std::int64_t seen = 0;  // the states it has gone through in this run
    std::int64_t pace = 0;  // the same, and the first way's when it joined
};

// The states of the layer being built, by any lane: an open-addressing set
// with at least four slots for each state of the lane's last layer, at most
// two successors each. A slot holds a state with the number of its layer.
struct LayerSet {
    std::vector<std::uint64_t> slots;
    std::uint64_t layer = 0;  // the number of the layer being built
};

// The buffers of the programme, one lane for each of the four ways to lay the
// board (from each of its sides), kept between calls so that repeated calls do
// not allocate and go on from the layers they share; the way that looked
// quickest last time, and the number of states it has gone through. The
// problems of one board are alike in where their tips lie, so the way that
// was quickest on one is likely the quickest on the next: a run starts with it.
struct FrontierWork {
    std::array<FrontierLane, 4> lanes;  // by way
    LayerSet set;                       // the layer being built, by whichever lane
    bool all_running = false;           // the other ways joined it
    int first_way = 0;                  // the way a run goes first with; it picks the next
    std::int64_t states_seen = 0;       // frontier states expanded over all calls
};

// True when the tips of problem can be joined in pairs of equal value by chains
// that together run through every free cell: each chain runs from tip to tip
// through free cells only, each free cell lies on exactly one chain, and no
// chain closes on itself. Then, when links is given, it gets such chains' links.
bool chains_can_cover(const CoverProblem& problem, FrontierWork& work, Links* links = nullptr);

// The same answer, or unknown when the programme has gone through budget states
// without one; called again with carry_on and the same problem and work, it
// goes on where it stopped.
Answer chains_can_cover_within(const CoverProblem& problem, std::int64_t budget, bool carry_on,
                               FrontierWork& work, Links* links = nullptr);

}  // namespace planner::stage1
