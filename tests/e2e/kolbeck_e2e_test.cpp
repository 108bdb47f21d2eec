// kolbeck run on real files: output bytes, messages and exit status, alone and
// after tavrin.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "file_names.h"
#include "harness.h"

namespace {

using planner::kConnectionsFile;
using planner::kInitialGridFile;
using planner::kShortestFile;

std::string stage2_fixture(const std::string& name) {
    return e2e::fixture("stage2/" + name);
}

TEST(Kolbeck, WorkedExampleByteForByte) {
    e2e::Scratch scratch;
    scratch.write(kConnectionsFile.utf8, stage2_fixture("example_connections.txt"));
    scratch.write(kShortestFile.utf8, std::string(1000, 'x'));  // a longer earlier result
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), stage2_fixture("example_shortest.txt"));
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), stage2_fixture("example_connections.txt"))
        << "the input is kept";
}

TEST(Kolbeck, AfterTavrin) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    ASSERT_EQ(scratch.run("tavrin").status, 0);
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), stage2_fixture("example_connections.txt"));
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), stage2_fixture("example_shortest.txt"));
}

TEST(Kolbeck, AfterTavrinFoundNoCover) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, stage2_fixture("no_cover_board.txt"));
    ASSERT_EQ(scratch.run("tavrin").status, 0);
    ASSERT_EQ(scratch.read(kConnectionsFile.utf8), "No solution.\r\n");
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text,
              "kolbeck: 所有块连接方式.txt: holds \"No solution.\": tavrin found no cover for "
              "this board, so there is nothing to shorten\n");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), "");
}

// The worked example with the value at byte offset `at` replaced by text.
std::string example_with(std::size_t at, const std::string& text) {
    return stage2_fixture("example_connections.txt").replace(at, 1, text);
}

// Byte offsets of values in the worked example: 18 bytes a grid line, and the
// cover grid after the 8 marked lines and one empty line.
constexpr std::size_t kCover = 8 * 18 + 2;

struct BadInput {
    std::string name;
    std::optional<std::string> (*input)();  // makes the all-connections file; nothing: no file
    std::string message;  // standard error after "kolbeck: 所有块连接方式.txt: "
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

class KolbeckBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(KolbeckBadInput, SaysWhatIsWrongAndLeavesTheOutputEmpty) {
    e2e::Scratch scratch;
    std::optional<std::string> input = GetParam().input();
    if (input) scratch.write(kConnectionsFile.utf8, *input);
    scratch.write(kShortestFile.utf8, "an earlier board's result");
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, "kolbeck: 所有块连接方式.txt: " + GetParam().message + "\n");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), "");
}

using Input = std::optional<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, KolbeckBadInput,
    testing::Values(
        BadInput{"MissingFile", [] { return Input(); }, "cannot read: No such file or directory"},
        BadInput{"NoSolution", [] { return Input("No solution.\r\n"); },
                 "holds \"No solution.\": tavrin found no cover for this board, so there is "
                 "nothing to shorten"},
        BadInput{"EmptyFile", [] { return Input(""); },
                 "empty: tavrin did not write a result for this board (see its message)"},
        BadInput{"NotANumber", [] { return Input(example_with(18 * 2 + 2 * 6, "seven")); },
                 "marked grid, row 3, column 7: expected a number, found \"seven\""},
        BadInput{
            "TooFewValues",
            [] {
                return Input(
                    stage2_fixture("example_connections.txt").substr(0, kCover + 18 * 7 + 2 * 5));
            },
            "cover grid, row 8, column 6: value missing; the file ends after 125 of 128 values"},
        BadInput{"MarkedValueAboveNine", [] { return Input(example_with(18 * 7 + 2 * 7, "11")); },
                 "marked grid, row 8, column 8: value 11 is above 9"},
        BadInput{"OriginCoverValueOutOfRange",
                 [] { return Input(example_with(kCover + 18 * 3 + 2 * 3, "10")); },
                 "cover grid, row 4, column 4: value 10 is outside 0 to 9 at the first "
                 "endpoint of marked value 8"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
