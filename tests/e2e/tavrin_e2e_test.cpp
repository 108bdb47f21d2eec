// tavrin run on real files: output bytes, messages and exit status.
#include <gtest/gtest.h>

#include "file_names.h"
#include "harness.h"

namespace {

using planner::kConnectionsFile;
using planner::kInitialGridFile;

struct FixtureCase {
    std::string name;   // tests/fixtures/stage1/<name>.expected out
    std::string input;  // tests/fixtures/<input> in
};

class TavrinFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(TavrinFixture, WritesTheExpectedBytes) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, e2e::fixture(GetParam().input));
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8),
              e2e::fixture("stage1/" + GetParam().name + ".expected"));
}

INSTANTIATE_TEST_SUITE_P(Boards, TavrinFixture,
                         testing::Values(FixtureCase{"worked_first_cover", e2e::kExampleBoard},
                                         FixtureCase{"worked_partner_choice",
                                                     "stage1/worked_partner_choice.txt"},
                                         FixtureCase{"blocked_start", "stage1/blocked_start.txt"}),
                         [](const auto& info) { return info.param.name; });

struct BadInput {
    std::string name;
    std::string input;    // initial grid file content
    std::string message;  // the whole of standard error
};

class TavrinBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(TavrinBadInput, SaysWhatIsWrongAndLeavesTheOutputEmpty) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, GetParam().input);
    scratch.write(kConnectionsFile.utf8, "an earlier board's result");
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, "tavrin: 输入最初格子1-8.txt: " + GetParam().message + "\n");
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), "");
    EXPECT_EQ(scratch.read(kInitialGridFile.utf8), GetParam().input) << "the input is kept";
}

const std::string kFourOfEach = "1 1 1 1\r\n2 2 2 2\r\n3 3 3 3\r\n4 4 4 4\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TavrinBadInput,
    testing::Values(BadInput{"NotANumber", kFourOfEach + "0 0 zero 0\r\n",
                             "row 3, column 3: expected a number, found \"zero\""},
                    BadInput{"ValueAboveNine", kFourOfEach + "0 57\r\n",
                             "row 3, column 2: value 57 is above 9"},
                    BadInput{"TwoDigitsRunTogether", kFourOfEach + "0 12\r\n",
                             "row 3, column 2: 12 is 2 digits run together; the numbers must be "
                             "separated by spaces or line ends"},
                    BadInput{"EmptyFile", "",
                             "the file holds no values; a board is 64 values, 0 to 4, row by row "
                             "from the top"},
                    BadInput{"TooFewBlocks", "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4",
                             "the file ends after 15 of the 64 values of a board, and colour 4 "
                             "(yellow) has 3 blocks; every colour 1 to 4 needs four"}),
    [](const auto& info) { return info.param.name; });

TEST(Tavrin, MissingInputFileIsNamedAndTheOutputIsStillCreatedEmpty) {
    e2e::Scratch scratch;
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text,
              "tavrin: 输入最初格子1-8.txt: cannot read: No such file or directory\n");
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), "");
}

TEST(Tavrin, ByteOrderMarkAndLfLineEndsReadLikePlainGridText) {
    e2e::Scratch scratch;
    std::string board = e2e::fixture(e2e::kExampleBoard);
    std::string lf;
    for (char c : board) {
        if (c != '\r') lf += c;
    }
    scratch.write(kInitialGridFile.utf8, "\xef\xbb\xbf" + lf);
    EXPECT_EQ(scratch.run("tavrin").status, 0);
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8),
              e2e::fixture("stage1/worked_first_cover.expected"));
}

}  // namespace
