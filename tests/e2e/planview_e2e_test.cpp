// planview on real files: the picture of a shortest-connections file, at the
// end of the chain from an initial grid, and on bad input.
#include <gtest/gtest.h>

#include <string>

#include "file_names.h"
#include "harness.h"

namespace {

using e2e::expect_clean_run;
using e2e::stage3_fixture;
using planner::kInitialGridFile;
using planner::kPictureFile;
using planner::kShortestFile;

TEST(Planview, PictureOfTheWorkedExample) {
    e2e::Scratch dir;
    dir.write(kShortestFile.utf8, stage3_fixture("worked_shortest.txt"));
    dir.write(kPictureFile.utf8, "an earlier picture");
    expect_clean_run(dir, "planview");
    EXPECT_EQ(dir.read(kPictureFile.utf8), stage3_fixture("worked_picture.svg"));
}

TEST(Planview, WholeChainFromInitialGridToPicture) {
    e2e::Scratch dir;
    dir.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    for (const char* program : {"tavrin", "kolbeck", "planview"}) expect_clean_run(dir, program);
    EXPECT_EQ(dir.read(kPictureFile.utf8), stage3_fixture("worked_picture.svg"));
}

}  // namespace
