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
    // The run is given only the program's name, so the board must already lie in the scratch
    // folder under the fixed input name before the program starts.
    scratch.write(kInitialGridFile.utf8, e2e::fixture(GetParam().input));
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8),
              e2e::fixture("stage1/" + GetParam().name + ".expected"));
}

// The last argument turns each case name into the test's suffix, where gtest allows only letters,
// digits and underscores. The first case needs both fields because its input is the shared example
// board, not a file named after the case.
INSTANTIATE_TEST_SUITE_P(Boards, TavrinFixture,
                         testing::Values(FixtureCase{"worked_first_cover", e2e::kExampleBoard},
                                         FixtureCase{"worked_partner_choice",
                                                     "stage1/worked_partner_choice.txt"},
                                         FixtureCase{"blocked_start", "stage1/blocked_start.txt"}),
                         [](const auto& info) { return info.param.name; });

TEST(Tavrin, MissingInputFileIsNamedAndTheOutputIsStillCreatedEmpty) {
    e2e::Scratch scratch;
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 1);
    // The whole of stderr is compared: program name, file name, reason and a single line end. A
    // change to any of these has to be made here too.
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
    // These three bytes are the UTF-8 byte order mark. The expected file is the one for the
    // unchanged board, so neither the mark nor the missing \r may alter the output.
    scratch.write(kInitialGridFile.utf8, "\xef\xbb\xbf" + lf);
    EXPECT_EQ(scratch.run("tavrin").status, 0);
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8),
              e2e::fixture("stage1/worked_first_cover.expected"));
}

}  // namespace
