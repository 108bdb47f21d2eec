/*
 * Writes a grid that is zero but for a few cells and compares the whole text, including the blank
 * before each CR LF.
 */
#include "grid_text.h"

#include <gtest/gtest.h>

namespace planner {
namespace {

TEST(GridText, EachValueThenABlankEachLineCrLf) {
    Grid g{};
    g[0] = {8, 7, 0, 0, 0, 0, 0, 4};
    g[7][7] = -12;
    std::string out;
    append_grid_text(out, g);
    std::string expected = "8 7 0 0 0 0 0 4 \r\n";
    for (int r = 1; r < 7; ++r) expected += "0 0 0 0 0 0 0 0 \r\n";
    expected += "0 0 0 0 0 0 0 -12 \r\n";
    EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace planner
