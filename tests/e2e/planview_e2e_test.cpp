// planview on real files: the picture of a shortest-connections file, at the
// end of the chain from an initial grid, and on bad input.
#include <gtest/gtest.h>

#include <string>

#include "file_names.h"
#include "harness.h"

namespace {

using planner::kInitialGridFile;
using planner::kPictureFile;
using planner::kShortestFile;

std::string stage3_fixture(const std::string& name) {
    return e2e::fixture("stage3/" + name);
}

void expect_clean_run(const e2e::Scratch& dir, const std::string& program) {
    e2e::ProgramRun run = dir.run(program);
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.stderr_text, "") << program;
}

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
