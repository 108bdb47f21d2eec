#include "failed_states.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "tuning.h"

namespace planner::stage1 {

StateKey trial_key(Bits free, Bits tips, int head, int value_index) {
    return {free, tips, static_cast<std::uint64_t>(head | value_index << 8)};
}

std::optional<StateKey> any_order_key(Bits free, Bits tips,
                                      const std::array<int, kCells>& index_of) {
    if (cells_in(tips) > kAnyOrderKeyTips) return std::nullopt;
    StateKey key{free, tips, kAnyOrderTag};
    Bits labelled = 0;  // the value indices labelled so far
    int label[kCells];  // read only where labelled
    int labels = 0, shift = 0;
    for (Bits t = tips; t != 0; t &= t - 1, shift += 4) {
        const int value_index = index_of[std::countr_zero(t)];
        if ((labelled & bit(value_index)) == 0)
            labelled |= bit(value_index), label[value_index] = labels++;
        key.c |= static_cast<std::uint64_t>(label[value_index]) << shift;
    }
    return key;
}

void FailedStates::next_grid() {
    ++grid_;
    assert(grid_ != kEveryGrid);
}

std::size_t FailedStates::slot_of(const StateKey& key) const {
    std::uint64_t h = key.a * 0x9E3779B97F4A7C15ULL;
    h = (h ^ key.b ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ key.c ^ (h >> 32)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(h >> (64 - kLastSlotBits));
}

// A table of fewer slots keeps a key in the first bits of its slot in the full
// table, so keys that share a slot there share one at every size.
std::size_t FailedStates::index_of(const StateKey& key) const {
    return slot_of(key) >> (kLastSlotBits - slot_bits_);
}

bool FailedStates::contains(const StateKey& key) const {
    if (slot_bits_ == 0) return false;
    const Slot& slot = slots_[index_of(key)];
    return live(slot) && slot.key == key;
}

void FailedStates::add(const StateKey& key) {
    record(key, grid_);
}

void FailedStates::add_for_every_grid(const StateKey& key) {
    record(key, kEveryGrid);
}

// The table doubles when half its slots were written, until it has its full size.
void FailedStates::record(const StateKey& key, std::uint32_t grid) {
    if (slot_bits_ < kLastSlotBits && 2 * used_ >= slots_in_use()) grow();
    Slot& slot = slots_[index_of(key)];
    if (slot.grid == 0) ++used_;
    slot = {key, grid};
}

// Twice the slots (the first ones, emptied, when there are none), the live
// states moved over in place: the state in slot i goes to slot 2i or 2i + 1,
// so from the last slot down each is read before its own is written. The
// first slots are small enough to come from memory the process has already;
// the first time the table grows past them it takes room for its full size.
void FailedStates::grow() {
    const std::size_t before = slots_in_use();
    used_ = 0;
    if (before == 0) {
        slots_.make(std::size_t{1} << kFirstSlotBits, 0);
        slot_bits_ = kFirstSlotBits;
        std::fill_n(slots_.data(), slots_in_use(), Slot{});
        return;
    }
    slots_.make(std::size_t{1} << kLastSlotBits, before);
    ++slot_bits_;
    for (std::size_t i = before; i-- > 0;) {
        const Slot slot = slots_[i];
        slots_[2 * i] = slots_[2 * i + 1] = Slot{};
        if (live(slot)) {
            slots_[index_of(slot.key)] = slot;
            ++used_;
        }
    }
}

}  // namespace planner::stage1
