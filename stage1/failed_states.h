// The failed-state table: states of the search known to have no cover, so
// that a state met again is cut at once.
//
//   StateKey       a state as three words
//   trial_key      the key of a state of the search in trial order
//   any_order_key  the key of a state of the search in any order
//   FailedStates   the table, kept over the marked grids of a board
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "bits.h"
#include "room.h"

namespace planner::stage1 {

// A state of the search as three words, built by one of the two key builders
// below. Cell sets are bit sets: bit i is the cell at reading-order position i.
struct StateKey {
    std::uint64_t a, b, c;
    friend bool operator==(const StateKey&, const StateKey&) = default;
};

// Set in word c of every key of the search in any order and never in a key of
// the search in trial order (whose word c stays below 2^14): the two kinds of
// key never name the same state.
inline constexpr std::uint64_t kAnyOrderTag = std::uint64_t{1} << 63;

// The most tips an any-order key holds: four bits each in word c, below the tag.
inline constexpr int kAnyOrderKeyTips = 15;

// The key of a state of the search in trial order on one marked grid:
//   a: the free cells;
//   b: the tips (the unjoined endpoints and the head);
//   c: the head's cell (bits 0-7) and its value index (bits 8 and up).
// The tips' values are those of the grid, so the key holds on that grid alone.
StateKey trial_key(Bits free, Bits tips, int head, int value_index);

// The key of a state of the search in any order, or nothing when there are
// more than kAnyOrderKeyTips tips:
//   a: the free cells;
//   b: the tips;
//   c: for the n-th tip in reading order, bits 4n to 4n+3 number its value by
//      first appearance among the tips; and kAnyOrderTag.
// index_of[i] is the value index of the tip on cell i. Whether the chains
// can be built depends on nothing else, not on the pair values themselves, so
// the key names the same problem on every grid.
std::optional<StateKey> any_order_key(Bits free, Bits tips,
                                      const std::array<int, kCells>& index_of);

// States known to fail: those of the current marked grid, and those whose key
// holds all that decides them, which fail on every grid. A newer state takes the
// slot of an older one. The table starts empty and grows with the states
// recorded, up to a fixed size (tuning.h), in place once it has outgrown its
// first size, in room for the full size written only as far as the table has
// grown: most boards record none, and a quick search touches only a few pages
// of memory.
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
        std::uint32_t grid;  // the grid it belongs to; 0: none; kEveryGrid: every grid
    };
    Room<Slot> slots_;  // the first 1 << slot_bits_ of them, or none before the first record
    int slot_bits_ = 0;
    std::size_t used_ = 0;  // slots ever written since the table last grew
    std::uint32_t grid_ = 0;
    bool live(const Slot& slot) const { return slot.grid == grid_ || slot.grid == kEveryGrid; }
    std::size_t slots_in_use() const { return slot_bits_ == 0 ? 0 : std::size_t{1} << slot_bits_; }
    std::size_t index_of(const StateKey& key) const;
    void record(const StateKey& key, std::uint32_t grid);
    void grow();
};

}  // namespace planner::stage1
