// The boards built to have a cover: four blocks of each colour, and stage one
// finds a cover that passes the fuzz targets' checks.
#include "covered_board.h"

#include <gtest/gtest.h>

#include <string>

#include "grid_text.h"
#include "invariants.h"
#include "tavrin.h"

namespace planner {
namespace {

TEST(CoveredBoard, FourBlocksOfEveryColourAndACover) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Random random(seed);
        Grid g = covered_board(random);
        int count[kColours + 1] = {};
        for (const auto& row : g)
            for (int v : row) {
                ASSERT_TRUE(v >= 0 && v <= kColours) << "seed " << seed;
                ++count[v];
            }
        for (int c = 1; c <= kColours; ++c) EXPECT_EQ(count[c], 4) << "seed " << seed;
        std::string text;
        append_grid_text(text, g);
        StageOutput out = stage1::process(text);
        ASSERT_EQ(check::stage1_output(text, out), "") << "seed " << seed << "\n" << text;
        EXPECT_FALSE(out.bytes.starts_with("No solution.")) << "seed " << seed << "\n" << text;
    }
}

}  // namespace
}  // namespace planner
