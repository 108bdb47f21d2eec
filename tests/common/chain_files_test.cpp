/*
 * Checks the two forms that a shared text file can take: the single no-solution line, and two or
 * three grids of numbers read one after the other. The grid cases run through one parameterized
 * test, which feeds a text to read_grids and compares the returned message with the expected one.
 * An empty message means success, and then each stored value is compared with the sequence that
 * values_text wrote.
 */
#include "chain_files.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace planner {
namespace {

// --- The line of a board without a cover -------------------------------------------

TEST(NoSolution, TheFileIsTheLineAndCrLf) {
    EXPECT_EQ(no_solution_file(), "No solution.\r\n");
}

// Text after the sentence is ignored, but the sentence itself must match in case and keep its full
// stop, and only whitespace may stand before it.
TEST(NoSolution, RecognisedAfterWhitespaceOnly) {
    EXPECT_TRUE(is_no_solution(no_solution_file()));
    EXPECT_TRUE(is_no_solution(" \r\n\tNo solution. and more"));
    for (const char* other : {"", "\r\n", "No solution", "no solution.", "x No solution.", "1 2"})
        EXPECT_FALSE(is_no_solution(other)) << other;
}

// --- Reading grids -----------------------------------------------------------------------

// The text of count values: value i is i % 10, each followed by a space.
std::string values_text(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i % 10) + ' ';
    return text;
}

struct GridsCase {
    std::string name;
    int grids;  // 2 as kolbeck reads, 3 as dunmere and planview read
    std::string text;
    std::string message;
    friend void PrintTo(const GridsCase& c, std::ostream* os) { *os << c.name; }
};

class ReadGrids : public testing::TestWithParam<GridsCase> {};

TEST_P(ReadGrids, EveryValueOrAMessageNamingTheCell) {
    const GridsCase& c = GetParam();
    std::array<Grid, 3> read{};
    // All three grids are named, but the span passes on just the first c.grids of them, so a
    // two-grid case is complete after 128 values and the "9 9" behind them raises no error.
    const NamedGrid all[] = {
        {Text::marked_grid, read[0]}, {Text::cover_grid, read[1]}, {Text::route_grid, read[2]}};
    IntReader reader(c.text);
    EXPECT_EQ(read_grids(reader, std::span(all, c.grids), Language::en), c.message);
    if (!c.message.empty()) return;
    // The flat index splits into grid, row and column: value 70 is read[1][0][6]. That is the cell
    // NotANumber reports as cover grid, row 1, column 7, since messages count from 1.
    for (int i = 0; i < c.grids * kCells; ++i)
        ASSERT_EQ(read[i / kCells][i % kCells / kCols][i % kCols], i % 10) << "value " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadGrids,
    testing::Values(
        GridsCase{"TwoComplete", 2, values_text(128) + "9 9", ""},
        GridsCase{"ThreeComplete", 3, values_text(192), ""},
        GridsCase{"Empty", 2, "",
                  "marked grid, row 1, column 1: value missing; the file ends after 0 of 128 "
                  "values"},
        GridsCase{"EndsInTheFirst", 3, values_text(10) + "\r\n",
                  "marked grid, row 2, column 3: value missing; the file ends after 10 of 192 "
                  "values"},
        GridsCase{"EndsInTheSecond", 2, values_text(127),
                  "cover grid, row 8, column 8: value missing; the file ends after 127 of 128 "
                  "values"},
        GridsCase{"EndsInTheThird", 3, values_text(128),
                  "route grid, row 1, column 1: value missing; the file ends after 128 of 192 "
                  "values"},
        GridsCase{"NotANumber", 3, values_text(70) + "x7 1",
                  "cover grid, row 1, column 7: expected a number, found \"x7\""},
        GridsCase{"LoneSign", 2, values_text(127) + "-",
                  "cover grid, row 8, column 8: expected a number, found \"-\""}));

}  // namespace
}  // namespace planner
