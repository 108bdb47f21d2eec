// The failed-state table and its two kinds of key.
#include "failed_states.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "tuning.h"

namespace planner::stage1 {
namespace {

// --- Keys --------------------------------------------------------------------------

constexpr std::uint64_t kFree = 0x00FF00FF00FF0000ULL;
constexpr std::uint64_t kTips = 0x0000000000000F0FULL;  // cells 0-3 and 8-11

std::array<int, kCells> value_indices(std::array<int, 8> of_tips) {
    std::array<int, kCells> index{};
    for (int i = 0; i < 4; ++i) index[i] = of_tips[i], index[8 + i] = of_tips[4 + i];
    return index;
}

// A trial-order key whose head is cell 0 of value index 0 and an any-order key
// whose tips all share a value agree in every bit but the tag.
TEST(StateKeys, TheTwoKindsNeverNameTheSameState) {
    const StateKey trial = trial_key(kFree, kTips, 0, 0);
    const std::optional<StateKey> any = any_order_key(kFree, kTips, value_indices({}));
    ASSERT_TRUE(any.has_value());
    EXPECT_NE(trial, *any);
    FailedStates failed;
    failed.next_grid();
    failed.add(trial);
    EXPECT_FALSE(failed.contains(*any));
    failed.next_grid();
    failed.add_for_every_grid(*any);
    EXPECT_FALSE(failed.contains(trial));
}

// The search in any order keys the pairing of the tips, not their pair values.
TEST(StateKeys, AnyOrderKeysNameThePairingOfTheTips) {
    auto key = [](std::array<int, 8> of_tips) {
        return any_order_key(kFree, kTips, value_indices(of_tips));
    };
    EXPECT_EQ(key({0, 0, 1, 1, 2, 2, 3, 3}), key({5, 5, 2, 2, 7, 7, 0, 0}));
    EXPECT_NE(key({0, 0, 1, 1, 2, 2, 3, 3}), key({0, 1, 0, 1, 2, 2, 3, 3}));
    EXPECT_NE(key({0, 0, 1, 1, 2, 2, 3, 3}), key({0, 0, 1, 1, 2, 2, 2, 2}));
}

TEST(StateKeys, AnyOrderKeysHoldAtMostFifteenTips) {
    const std::array<int, kCells> index{};
    EXPECT_TRUE(any_order_key(kFree, (std::uint64_t{1} << kAnyOrderKeyTips) - 1, index));
    EXPECT_FALSE(any_order_key(kFree, (std::uint64_t{1} << (kAnyOrderKeyTips + 1)) - 1, index));
}

// Trial-order keys differ in the head and in its value index.
TEST(StateKeys, TrialOrderKeysNameTheHeadAndItsValue) {
    EXPECT_NE(trial_key(kFree, kTips, 1, 2), trial_key(kFree, kTips, 2, 1));
    EXPECT_NE(trial_key(kFree, kTips, 63, 0), trial_key(kFree, kTips, 63, 1));
}

// --- Table -------------------------------------------------------------------------

// The search in any order keys its states by the tips' pairing, not by pair
// values, so what it shows holds on every grid of a board; the states of the
// search in trial order belong to their grid alone.
TEST(FailedStates, KeepsTheStatesOfEveryGridForTheNextGrid) {
    FailedStates failed;
    failed.next_grid();
    const StateKey of_grid{1, 2, 3}, of_every_grid{4, 5, 6};
    failed.add(of_grid);
    failed.add_for_every_grid(of_every_grid);
    EXPECT_TRUE(failed.contains(of_grid));
    EXPECT_TRUE(failed.contains(of_every_grid));
    failed.next_grid();
    EXPECT_FALSE(failed.contains(of_grid));
    EXPECT_TRUE(failed.contains(of_every_grid));
}

// The table grows while a grid records its states; the states moved to the larger
// table keep their grid, so those of an earlier grid do not come back.
TEST(FailedStates, ForgetsEarlierGridsAsItGrows) {
    FailedStates failed;
    failed.next_grid();
    for (std::uint64_t i = 0; i < 100; ++i) failed.add({i, 0, 0});
    failed.next_grid();
    constexpr std::uint64_t kMany = 20000;  // more than the full table holds
    for (std::uint64_t i = 0; i < kMany; ++i) failed.add({i, 1, 0});
    for (std::uint64_t i = 0; i < 100; ++i) EXPECT_FALSE(failed.contains({i, 0, 0})) << i;
    EXPECT_TRUE(failed.contains({kMany - 1, 1, 0}));
}

// The table grows in place as it fills; a state that no later one pushes out
// (none shares its slot at the first size, so none does at any size) is found
// after every growth, wherever it lies in the table.
TEST(FailedStates, KeepsItsStatesAsItGrows) {
    FailedStates failed;
    failed.next_grid();
    constexpr int kFirstSizeShift = kLastSlotBits - kFirstSlotBits;
    auto first_slot = [&](const StateKey& key) { return failed.slot_of(key) >> kFirstSizeShift; };
    std::vector<StateKey> kept;
    std::vector<bool> taken(std::size_t{1} << kFirstSlotBits);
    for (std::uint64_t i = 0; kept.size() < 64; ++i) {
        const StateKey key{i, 7, 0};
        if (taken[first_slot(key)]) continue;
        taken[first_slot(key)] = true;
        kept.push_back(key);
        failed.add_for_every_grid(key);
    }
    for (std::uint64_t i = 0, added = 0; added < 6000; ++i) {  // the table grows to its full size
        const StateKey key{i, 8, 0};
        if (taken[first_slot(key)]) continue;
        failed.add(key);
        ++added;
    }
    for (const StateKey& key : kept) EXPECT_TRUE(failed.contains(key)) << key.a;
}

// A key that differs from key in word only (0: a, 1: b, 2: c) and shares its slot.
StateKey same_slot_but_word(const FailedStates& failed, const StateKey& key, int word) {
    StateKey other = key;
    std::uint64_t& w = word == 0 ? other.a : word == 1 ? other.b : other.c;
    do ++w;
    while (failed.slot_of(other) != failed.slot_of(key));
    return other;
}

constexpr StateKey kKey{0x0123456789ABCDEFULL, 0x00000000F0F0F0F0ULL, 0x0000000000000A05ULL};

class OneWordApart : public testing::TestWithParam<int> {};

// Keys in one slot that differ in one word only are different states.
TEST_P(OneWordApart, IsAnotherState) {
    FailedStates failed;
    failed.next_grid();
    const StateKey other = same_slot_but_word(failed, kKey, GetParam());
    failed.add(kKey);
    EXPECT_TRUE(failed.contains(kKey));
    EXPECT_FALSE(failed.contains(other));
    failed.add_for_every_grid(kKey);
    EXPECT_FALSE(failed.contains(other));
}

// A newer state takes the slot: the older one is forgotten, also on later grids.
TEST_P(OneWordApart, PushesTheOlderStateOutOfItsSlot) {
    FailedStates failed;
    failed.next_grid();
    const StateKey newer = same_slot_but_word(failed, kKey, GetParam());
    failed.add_for_every_grid(kKey);
    failed.add(newer);
    EXPECT_TRUE(failed.contains(newer));
    EXPECT_FALSE(failed.contains(kKey));
    failed.next_grid();
    EXPECT_FALSE(failed.contains(newer));
    EXPECT_FALSE(failed.contains(kKey));
    failed.add_for_every_grid(newer);
    failed.next_grid();
    EXPECT_TRUE(failed.contains(newer));
}

INSTANTIATE_TEST_SUITE_P(Words, OneWordApart, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(1, "abc"[info.param]);
                         });

}  // namespace
}  // namespace planner::stage1
