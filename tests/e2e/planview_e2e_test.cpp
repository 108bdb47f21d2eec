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

struct BadInputCase {
    const char* name;
    std::string input;  // the shortest-connections file; none when empty
    std::string message;
    friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class PlanviewBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(PlanviewBadInput, OneLineOnStandardErrorAndAnEmptyPicture) {
    e2e::Scratch dir;
    if (!GetParam().input.empty()) dir.write(kShortestFile.utf8, GetParam().input);
    dir.write(kPictureFile.utf8, "an earlier picture");
    e2e::ProgramRun run = dir.run("planview");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, GetParam().message);
    EXPECT_EQ(dir.read(kPictureFile.utf8), "");
}

// n values "1" separated by blanks.
std::string ones(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "1 ";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanviewBadInput,
    testing::Values(
        BadInputCase{"MissingFile", "",
                     "planview: 最短连接方式.txt: cannot read: No such file or directory\n"},
        BadInputCase{"LetterInTheRouteGrid", ones(130) + "x",
                     "planview: 最短连接方式.txt: route grid, row 1, column 3: expected a number, "
                     "found \"x\"\n"},
        BadInputCase{"EndsAfterTheCoverGrid", ones(128),
                     "planview: 最短连接方式.txt: route grid, row 1, column 1: value missing; the "
                     "file ends after 128 of 192 values\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
