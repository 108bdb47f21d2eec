// The full-cover search: join every endpoint to one of the same pair value by
// connections through empty cells so that together they cover all 64 cells.
//
// The trial order is fixed and decides the result: connections are built one
// after another, each opened at the first unjoined endpoint in reading order,
// and every connection grows depth-first trying right, left, down, up; it ends
// at the first endpoint of its own pair value that it enters. The first full
// cover met in that order is the result.
//
// The search walks exactly that order but cuts a branch when no full cover can
// be reached from it, so the first cover it meets is the same one. Each cut is
// made by one of the rules below, with the reason it is sound beside its code;
// each can be switched off.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "bits.h"
#include "frontier.h"
#include "tuning.h"

namespace planner::stage1 {

// --- Rules ---------------------------------------------------------------------
// The rules that cut a branch, each when it shows that no full cover can be
// reached from the state.
enum class Rule {
    endpoint_counts,  // every pair value needs an even number of endpoints
    colour_parity,    // checkerboard balance of the endpoints
    dead_end,         // every uncovered cell needs enough usable neighbours
    stranded_region,  // every region of uncovered cells needs its own connection
    lost_partner,     // every unjoined endpoint and the head need a partner
    failed_state,     // a state that failed once fails again
    any_order,        // no cover when the connections are built in any order
    frontier,         // exact: no chains join the tips left through all free cells
};
inline constexpr int kRuleCount = 8;

// Every rule, in the order above.
inline constexpr std::array<Rule, kRuleCount> kRules{
    Rule::endpoint_counts, Rule::colour_parity, Rule::dead_end,  Rule::stranded_region,
    Rule::lost_partner,    Rule::failed_state,  Rule::any_order, Rule::frontier};

// The name of each rule, by its place in the order above.
inline constexpr std::array<std::string_view, kRuleCount> kRuleNames{
    "endpoint counts", "colour parity", "dead end",  "stranded region",
    "lost partner",    "failed state",  "any order", "frontier"};

constexpr std::string_view rule_name(Rule rule) {
    return kRuleNames[static_cast<int>(rule)];
}

// A set of rules.
class Rules {
  public:
    static constexpr Rules all() { return Rules((1u << kRuleCount) - 1); }
    static constexpr Rules none() { return Rules(0); }
    constexpr bool has(Rule rule) const { return (bits_ & bit_of(rule)) != 0; }
    constexpr Rules with(Rule rule) const { return Rules(bits_ | bit_of(rule)); }
    constexpr Rules without(Rule rule) const { return Rules(bits_ & ~bit_of(rule)); }

  private:
    constexpr explicit Rules(unsigned bits) : bits_(bits) {}
    static constexpr unsigned bit_of(Rule rule) { return 1u << static_cast<int>(rule); }
    unsigned bits_;
};

// A state the search cut: the marked grid, the cover grid so far (0 uncovered),
// the last cell of the connection being built and that connection's pair value.
struct CutState {
    const MarkedGrid& mp;
    const CoverGrid& path;
    Cell head;
    int k;
    Rule rule;  // the rule that cut it
};

// How the search runs: the rules that may cut, all by default; check_cut, when
// set, sees every cut.
struct Options {
    Rules rules = Rules::all();
    std::function<void(const CutState&)> check_cut;
};

// --- Failed-state table ----------------------------------------------------------
// A state of the search as three words, built by one of the two key builders
// below. Cell sets are bit sets: bit i is the cell at reading-order position i.
struct StateKey {
    std::uint64_t a = 0, b = 0, c = 0;
    friend bool operator==(const StateKey&, const StateKey&) = default;
};

// Set in word c of every key of the search in any order and never in a key of
// the search in trial order (whose word c stays below 2^14): the two kinds of
// key never name the same state.
inline constexpr std::uint64_t kAnyOrderTag = std::uint64_t{1} << 63;

// The most tips an any-order key holds: four bits each in word c, below the tag.
inline constexpr int kAnyOrderKeyTips = 15;

// The key of a state of the search in trial order on one marked grid:
//   a: the uncovered empty cells;
//   b: the tips (the unjoined endpoints and the head);
//   c: the head's cell (bits 0-7) and its value index (bits 8 and up).
// The tips' values are those of the grid, so the key holds on that grid alone.
StateKey trial_key(Bits free, Bits tips, int head, int value_index);

// The key of a state of the search in any order, or nothing when there are
// more than kAnyOrderKeyTips tips:
//   a: the uncovered empty cells;
//   b: the tips;
//   c: for the n-th tip in reading order, bits 4n to 4n+3 number its value by
//      first appearance among the tips; and kAnyOrderTag.
// value_index[i] is the value index of the tip on cell i. Whether the chains
// can be built depends on nothing else, not on the pair values themselves, so
// the key names the same problem on every grid.
std::optional<StateKey> any_order_key(Bits free, Bits tips,
                                      const std::array<int, kCells>& value_index);

// States known to fail: those of the current marked grid, and those whose key
// holds all that decides them, which fail on every grid. A newer state takes the
// slot of an older one. The table starts empty and grows with the states
// recorded, up to a fixed size (tuning.h): most boards record none, and a quick
// search touches only a few pages of memory.
class FailedStates {
  public:
    // Forgets the states of the last grid: the next marked grid starts afresh.
    // A board has 81 marked grids, far fewer than the grid numbers.
    void next_grid();
    // True when the state was recorded as failed for the current grid or for every grid.
    bool contains(const StateKey& key) const;
    // Records the state as failed for the current grid.
    void add(const StateKey& key);
    // Records the state as failed for every grid.
    void add_for_every_grid(const StateKey& key);
    // The slot a key is kept in when the table has its full size; keys of one
    // slot push each other out, at every size.
    std::size_t slot_of(const StateKey& key) const;

  private:
    static constexpr std::uint32_t kEveryGrid = ~std::uint32_t{0};
    struct Slot {
        StateKey key;
        std::uint32_t grid = 0;  // the grid it belongs to; 0: none; kEveryGrid: every grid
    };
    std::vector<Slot> slots_;  // 1 << slot_bits_ of them, or none before the first record
    int slot_bits_ = 0;
    std::size_t used_ = 0;  // slots ever written since the table last grew
    std::uint32_t grid_ = 0;
    bool live(const Slot& slot) const { return slot.grid == grid_ || slot.grid == kEveryGrid; }
    std::size_t index_of(const StateKey& key) const;
    void record(const StateKey& key, std::uint32_t grid);
    void grow();
};

// --- Search --------------------------------------------------------------------
struct Cover {
    bool found = false;                // a full cover exists
    CoverGrid path{};                  // the first full cover, when found
    std::int64_t nodes = 0;            // cells entered, as the literal search counts its calls
    std::int64_t any_order_nodes = 0;  // states tried by the search in any order
    std::int64_t frontier_states = 0;  // states gone through by the frontier programme
};

// What the driver knows of a marked grid from the board's earlier ones.
struct GridHints {
    // A full cover of the grid found already: the search goes along it without
    // asking the rules, as along a cover it found itself.
    const Links* cover = nullptr;
    // The earlier grids needed the frontier programme: where a connection opens,
    // the search in any order is not asked first, as it seldom decides there.
    bool hard = false;
};

// Opens the first connection at the first endpoint of mp in reading order and
// returns the first full cover in trial order. failed and frontier are kept
// over the marked grids of a board.
Cover first_cover(const MarkedGrid& mp, const Options& options, FailedStates& failed,
                  Frontier& frontier, const GridHints& hints = {});

}  // namespace planner::stage1
