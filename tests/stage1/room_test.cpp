// The room stage one's buffers grow in.
#include "room.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace planner::stage1 {
namespace {

// Room grows to what is asked or twice what it had, keeping exactly the values
// asked for, and does not move when it has enough.
TEST(Room, GrowsKeepingTheValuesAskedFor) {
    Room<std::uint64_t> room;
    room.make(4, 0);
    ASSERT_EQ(room.size(), 4u);
    for (std::uint64_t i = 0; i < 4; ++i) room[i] = 10 + i;
    room.make(5, 3);
    ASSERT_EQ(room.size(), 8u);
    for (std::uint64_t i = 0; i < 3; ++i) EXPECT_EQ(room[i], 10 + i);
    room[7] = 17;
    const std::uint64_t* before = room.data();
    room.make(8, 0);
    EXPECT_EQ(room.data(), before);
    EXPECT_EQ(room[7], 17u);
    room.make(20, 8);
    ASSERT_EQ(room.size(), 20u);
    EXPECT_EQ(room[2], 12u);
    EXPECT_EQ(room[7], 17u);
}

}  // namespace
}  // namespace planner::stage1
