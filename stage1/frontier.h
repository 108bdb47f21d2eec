// An exact answer to "can the connections still be finished": whether the tips
// left (the unjoined endpoints and the head of the connection being built) can
// be joined in pairs of one value (or of values the problem joins) by chains
// through all free cells.
//
// The technique is frontier-based search: a dynamic programme over the cells
// in reading order whose state is the connectivity profile of the frontier,
// the cut between the decided cells and the rest (also known as plug, or
// broken-profile, dynamic programming; the chain ends on the frontier are
// written as brackets). Across that cut lie at most nine links (one into each
// column of the next row, and one to the right of the last cell decided); the
// state says which of them a chain runs through and how those chains go on
// inside the decided part: two such links belong to one chain, or one is the
// loose end of a chain that began at a tip of a known value. An 8-wide board
// keeps that state small, so the cost grows with the board's width, not with
// the number of routes. How many states it meets depends on where the tips
// lie; the board is gone through from each of its four sides (its ways, each
// run in a lane) at once where the first way is slow, and the answer comes
// from whichever gets through first. The next problem starts with the way
// that looked quickest, and each lane goes on from its last run's layers as
// far as the new problem agrees with the last one.
//
//   Answer        found, none, or unknown when the budget ran out
//   CoverProblem  the free cells and the tips with their values
//   Frontier      the frontier-based search, kept over the problems of a board
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bits.h"
#include "budget.h"
#include "room.h"

namespace planner::stage1 {

// The answer of every search and question of stage one that may stop short.
enum class Answer {
    found,    // a cover exists: the tips can be joined
    none,     // no cover exists
    unknown,  // the budget ran out first
};

// What is left to do; bit i of a set is the cell at reading-order position i.
// Two tips join when their values are equal or are one of the pairs joined.
struct CoverProblem {
    static constexpr int kMostJoined = 16;  // four pairs of classes for each colour
    Bits free = 0;                          // free cells: each lies inside a chain
    Bits tips = 0;                          // cells where a chain ends
    std::array<int, kCells> value{};        // the value of the tip on each cell; equal values join
    std::array<std::pair<int, int>, kMostJoined> joined{};  // values that join besides
    int joined_count = 0;

    // Tips of values v and w join as well.
    void join(int v, int w) {
        assert(joined_count < kMostJoined);
        joined[joined_count++] = {v, w};
    }
};

// The frontier-based search, on one problem at a time: whether the tips of the
// problem can be joined in pairs that join (of equal values, or of values the
// problem joins) by chains that together run through every free cell (each
// chain from tip to tip through free cells only, each free cell on exactly one
// chain, no chain closing on itself), and, when they can, the links of such
// chains. A problem is started with a budget of states and, while
// the answer is unknown, resumed with more: only the problem last started can
// be resumed. Its buffers are kept from problem to problem, so that a run does
// not allocate and goes on from the layers its last run shares with the new
// problem; the problems of one board are alike in where their tips lie, so a
// run starts with the way to lay the board that looked quickest on the last.
class Frontier {
  public:
    // The states of the layer being built, by any lane: an open-addressing set
    // with at least four slots for each state of the lane's last layer, at most
    // two successors each. A slot holds a state with the number of its layer,
    // so a new layer needs no clearing of the set, and frontiers of which only
    // one goes on at a time can share one set (and its pages).
    struct LayerSet {
        std::vector<std::uint64_t> slots;
        std::uint64_t layer = 0;  // the number of the layer being built
        // Starts a new layer, with room for the successors of states states.
        void start_layer(std::size_t states);
    };

    // A frontier with a set of its own, or with one it shares.
    Frontier() : own_set_(std::make_unique<LayerSet>()), set_(own_set_.get()) {}
    explicit Frontier(LayerSet& shared) : set_(&shared) {}

    // Starts on problem and goes through at most about budget states; the answer so far.
    Answer start(const CoverProblem& problem, Budget budget = Budget::unlimited());
    // Goes on with the problem last started for at most about budget more
    // states; the answer so far.
    Answer resume(Budget budget = Budget::unlimited());
    // The answer so far on the problem last started.
    Answer answer() const { return answer_; }
    // When the answer is found: the links of chains that join the tips so.
    const Links& chains() const { return chains_; }
    // The states gone through over all problems: its work.
    Work states_used() const { return states_used_; }
    // The way to lay the board that the next problem starts with: the one that
    // looked quickest on the last problem answered.
    int first_way() const { return first_way_; }
    void set_first_way(int way) { first_way_ = way; }

  private:
    // One way to lay the board (from one of its sides) and its buffers: the
    // frontier states after each cell so far, one layer after another, each
    // with how many states of the next layer were first met from it; kept after
    // the run for the next one on the same cells.
    struct Lane {
        Room<std::uint64_t> states;  // all layers, and room for the next one after them
        std::size_t stored = 0;      // the states of all layers
        std::size_t layer = 0;       // where the last layer begins
        // The board as this lane lays it, and how far the lane has got.
        int way = 0;  // which of the four ways
        Bits free = 0, tips = 0;
        std::array<int, kCells> label{};   // the label of the tip on each cell
        std::array<Bits, kCells> joins{};  // by label: the labels its tips join
        int first_cell = 0, next_cell = 0, last_cell = -1;
        int start_cell = 0;  // the cell this run started from
        // Where the layer of the states before each cell from first_cell to
        // next_cell begins.
        std::array<std::uint32_t, kCells + 1> layer_at{};
        std::int64_t seen = 0;  // the states it has gone through in this run
        std::int64_t pace = 0;  // the same, and the first way's when it joined

        // Starts a run on the cells free and tips with the labels label, which
        // join the labels joins gives, laid as way lays them.
        void lay(Bits free, Bits tips, const int* label, const Bits* joins, int way);
        // Every cell decided, or no state left.
        bool done() const;
        // Decides the next cell, building its layer in set.
        void decide_cell(LayerSet& set);
        // Whether it looks quicker than other to get through all its cells.
        bool looks_quicker_than(const Lane& other) const;
        // The state of the layer before cell i that state k of the layer after it came from.
        std::size_t came_from(std::size_t k, int i) const;
        // The links of the chains that state k of the last layer stands for.
        Links links_of(std::size_t k) const;
    };

    // Goes on with the lanes for at most about budget more states.
    Answer run(Budget budget);

    std::array<Lane, 4> lanes_;          // by way
    std::unique_ptr<LayerSet> own_set_;  // none when shared
    LayerSet* set_;                      // the layer being built, by whichever lane
    bool all_running_ = false;           // the other ways joined the first
    int first_way_ = 0;
    Work states_used_ = 0;
    // The problem last started: its cells, and its tips' values numbered by first appearance.
    Bits free_ = 0, tips_ = 0;
    int label_[kCells] = {};
    Bits joins_[kCells] = {};  // by label: the labels its tips join
    Answer answer_ = Answer::unknown;
    Links chains_;
};

}  // namespace planner::stage1
