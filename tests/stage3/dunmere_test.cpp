#include "dunmere.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "from_gbk.h"

namespace planner::stage3 {
namespace {

std::string fixture(const std::string& name) {
    return read_fixture("stage3/" + name);
}

// The shortest-connections file of a board and the report it gives, in GBK
// bytes and in UTF-8.
struct GoldenCase {
    const char* board;
    friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.board; }
};

class GoldenReport : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesByteForByteAndDecoded) {
    const std::string board = GetParam().board;
    StageOutput out = process(fixture(board + "_shortest.txt"));
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, fixture(board + "_report.txt"));
    EXPECT_EQ(test_text::from_gbk(out.bytes), fixture(board + "_report.utf8.txt"));
}

INSTANTIATE_TEST_SUITE_P(Boards, GoldenReport,
                         testing::Values(GoldenCase{"worked"}, GoldenCase{"rows"}),
                         [](const auto& info) { return std::string(info.param.board); });

// Only the order of the values counts, not how they are laid out.
TEST(Process, AnyWhitespaceLayoutGivesTheSameReport) {
    const std::string input = fixture("worked_shortest.txt");
    std::string one_line, lf_only;
    for (char c : input) {
        if (c == '\r') continue;
        lf_only += c;
        one_line += c == '\n' ? "\t\v\f  " : std::string(1, c);
    }
    const std::string report = fixture("worked_report.txt");
    EXPECT_EQ(process(one_line).bytes, report);
    EXPECT_EQ(process(lf_only).bytes, report);
    EXPECT_EQ(process("\n\n" + input + "\r\n7 7 7").bytes, report);
}

TEST(Process, BadInputGivesAMessageAndNoReport) {
    std::string input = fixture("worked_shortest.txt");
    StageOutput out = process(input.substr(0, input.size() - 4));  // drops the last value
    EXPECT_EQ(out.error,
              "route grid, row 8, column 8: value missing; the file ends after 191 of 192 values");
    EXPECT_EQ(out.bytes, "");
}

}  // namespace
}  // namespace planner::stage3
