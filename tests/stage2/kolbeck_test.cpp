/*
 * Checks that shorten() finds the same routes as a slow literal search, and that process() turns
 * input text into the exact output bytes or a precise error message. The written boards go through
 * grid() into Connections and are compared with stated results first, then with
 * literal::shorten(). The corpus and the random boards lean on the literal search for their
 * expected routes. The text tests mostly edit the worked example's fixture. SearchRecord counts
 * rows and columns from 0, while at() and the error messages count from 1.
 */
#include "kolbeck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "grids.h"
#include "int_read.h"
#include "literal_search.h"

namespace planner::stage2 {
namespace {

using test_grids::grid;

// One counter runs through both passes of every search on a board, so this bounds the whole
// literal run. Those passes follow each possible route without pruning, which grows very fast in
// wide regions of one value.
constexpr std::int64_t kBudget = 50'000'000;  // literal calls allowed per board

std::string fixture(const std::string& name) {
    return read_fixture("stage2/" + name);
}

// Runs the driver and the literal driver on the same grids and expects the
// same searches, lengths and route grid.
void expect_same_as_literal(const Connections& c) {
    literal::Run want = literal::shorten(c.marked, c.map, kBudget);
    // A run that hits the budget holds unfinished lengths and routes, so comparing it would mean
    // nothing. ASSERT_FALSE returns from this helper only; the calling test carries on.
    ASSERT_FALSE(want.out_of_budget) << "board too large for the literal search";
    Result got = shorten(c);
    EXPECT_EQ(got.searches, want.searches);
    EXPECT_EQ(got.path, want.path);
}

// --- The worked example -----------------------------------------------------------

TEST(KolbeckWorkedExample, OutputFileByteForByte) {
    StageOutput out = process(fixture("example_connections.txt"));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, fixture("example_shortest.txt"));
}

TEST(KolbeckWorkedExample, SearchesInReadingOrderOfFirstEndpoints) {
    Connections c;
    ASSERT_EQ(read_connections(fixture("example_connections.txt"), c), "");
    std::vector<int> values, lengths;
    for (const SearchRecord& s : shorten(c).searches) {
        values.push_back(s.ch);
        lengths.push_back(s.minn);
    }
    // The 5 leads because its first endpoint is at row 1, column 1; the 1 follows from column 5 of
    // the same row.
    EXPECT_EQ(values, (std::vector<int>{5, 1, 7, 8, 3, 6, 4, 2}));
    // Lengths count moves, not cells: 3 is a route over four cells, both ends included.
    EXPECT_EQ(lengths, (std::vector<int>{3, 5, 3, 5, 1, 5, 5, 1}));
}

// --- Unusual grids ----------------------------------------------------------------

struct DriverCase {
    // Also the suffix of the test's name, through the lambda that closes the instantiation, so it
    // must be unique there and hold only letters, digits and underscores.
    const char* name;
    std::array<std::string_view, kRows> marked, cover, route;
    // Listed in the order they run, each as origin, value and length. The length starts at 63, the
    // most moves a path over 64 cells can make, and stays there when no route is found.
    std::vector<SearchRecord> searches;
    friend void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }
};

class KolbeckDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(KolbeckDriver, RouteGridAndSearches) {
    const DriverCase& t = GetParam();
    Connections c{grid<MarkedGrid>(t.marked), grid<CoverGrid>(t.cover)};
    Result r = shorten(c);
    EXPECT_EQ(r.path, grid<RouteGrid>(t.route));
    EXPECT_EQ(r.searches, t.searches);
    expect_same_as_literal(c);
}

// grid() reads eight characters from each of eight rows, so blank rows must be written out. A row
// left out of the array would be an empty view, read past its end.
constexpr std::string_view kEmptyRow = "........";

// Where no route exists the route grid stays empty, endpoints included. In split_region the blank
// row cuts the two ends apart, and value_once has no second end to reach. The chain in
// plain_chain_kept_whole has 20 cells and no shortcut, hence 19 moves. In value_three_times each
// later sighting replaces the end, which moves from (2,2) to (7,0), 7 moves straight down from
// (0,0).
INSTANTIATE_TEST_SUITE_P(
    Cases, KolbeckDriver,
    ::testing::Values(
        // The cover region of 5 is rows 1 and 2: the ends are neighbours.
        DriverCase{"touching_connection",
                   {"5.......", "5.......", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"55555555", "55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"5.......", "5.......", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 0}, 5, 1}}},
        // Several shortest routes: down is tried before right.
        DriverCase{"first_of_several_shortest",
                   {"5.......", ".......5", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"55555555", "55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"5.......", "55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 0}, 5, 8}}},
        // Two rings, each with two routes of 6 moves: up is tried before down
        // (value 3), left before right (value 4).
        DriverCase{"up_before_down_left_before_right",
                   {kEmptyRow, "3.......", "...3....", kEmptyRow, ".....4..", kEmptyRow, kEmptyRow,
                    "......4."},
                   {"3333....", "3..3....", "3..3....", "3333....", "....4444", "....4..4",
                    "....4..4", "....4444"},
                   {"3333....", "3..3....", "...3....", kEmptyRow, "....44..", "....4...",
                    "....4...", "....444."},
                   {{{1, 0}, 3, 6}, {{4, 5}, 4, 6}}},
        DriverCase{"plain_chain_kept_whole",
                   {"2.......", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    "......2."},
                   {"2222....", "...2....", "...2222.", "......2.", "...2222.", "...2....",
                    "...2....", "...2222."},
                   {"2222....", "...2....", "...2222.", "......2.", "...2222.", "...2....",
                    "...2....", "...2222."},
                   {{{0, 0}, 2, 19}}},
        DriverCase{"split_region",
                   {"5.......", kEmptyRow, "5.......", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"55555555", kEmptyRow, "55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 0}, 5, 63}}},
        DriverCase{"value_once",
                   {"...5....", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 3}, 5, 63}}},
        // The first and the third are the ends; the second is only echoed.
        DriverCase{"value_three_times",
                   {"6.......", kEmptyRow, "..6.....", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    "6......."},
                   {"666.....", "6.6.....", "6.6.....", "6.......", "6.......", "6.......",
                    "6.......", "6......."},
                   {"6.......", "6.......", "6.......", "6.......", "6.......", "6.......",
                    "6.......", "6......."},
                   {{{0, 0}, 6, 7}}},
        // A cover region without endpoints is never searched.
        DriverCase{"value_not_marked",
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"33333333", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {}},
        // The origin (1,1) is 5's first endpoint but its cover value is 3: the
        // search is for 3, and the painting starts at 3's first endpoint (1,5).
        DriverCase{"origin_value_differs",
                   {"5...3...", kEmptyRow, "...3....", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"3...7...", "3.......", "3333....", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"....3...", "3.......", "3333....", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 0}, 3, 5}, {{0, 4}, 7, 63}}},
        // Two origins on cover value 0: the value is searched once and has no ends.
        DriverCase{"origins_on_zero",
                   {"5......6", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    "5......6"},
                   {".111111.", "11111111", "11111111", "11111111", "11111111", "11111111",
                    "11111111", "51111116"},
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {{{0, 0}, 0, 63}}},
        // Only 1..8 start out unsearched: a marked 9 is never searched.
        DriverCase{"nine_never_searched",
                   {"9......9", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {"99999999", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                    kEmptyRow},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only positive marks count as endpoints, so -5 does not become an end of 5: the route still runs
// from (0,0) to (0,7) in 7 moves.
TEST(KolbeckDriver, NegativeMarkedValuesAreEchoedAndIgnored) {
    Connections c{grid<MarkedGrid>({"5......5", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                                    kEmptyRow, kEmptyRow, kEmptyRow}),
                  grid<CoverGrid>({"55555555", kEmptyRow, kEmptyRow, kEmptyRow, kEmptyRow,
                                   kEmptyRow, kEmptyRow, kEmptyRow})};
    c.marked[0][3] = -5;
    c.marked[4][4] = -1;
    Result r = shorten(c);
    EXPECT_EQ(r.searches, (std::vector<SearchRecord>{{{0, 0}, 5, 7}}));
    std::string out = format_result(c, r);
    // The marked grid comes first in the output. Each number is followed by a space, the last in a
    // row included, and rows end in CRLF.
    EXPECT_TRUE(out.starts_with("5 0 0 -5 0 0 0 5 \r\n")) << out;
    EXPECT_NE(out.find("\r\n0 0 0 0 -1 0 0 0 \r\n"), std::string::npos) << out;
}

// --- Against the literal two-pass search ------------------------------------------

// The corpus is tavrin's all-connections files, one after another, for the
// example board and 86 random boards with four blocks of every colour.
TEST(KolbeckAgainstLiteral, EveryConnectionOfStageOneOutputs) {
    std::string corpus = fixture("stage_one_corpus.txt");
    IntReader reader(corpus);
    int boards = 0;
    // The condition reads a board's first value, so the loop ends when the corpus runs out.
    // Reusing c is fine because all 128 values are overwritten for each board.
    for (Connections c; reader.read(c.marked[0][0]) == ReadStatus::ok; ++boards) {
        // Starts at 1 because the loop condition took value 0. Values up to 63 fill the marked
        // grid, the rest the cover grid: i = 75 gives 75 % 64 = 11, which is cover row 1, column
        // 3, counted from 0.
        for (int i = 1; i < 2 * kCells; ++i) {
            Grid& g = i < kCells ? c.marked.cells : c.map.cells;
            ASSERT_EQ(reader.read(g[i % kCells / kCols][i % kCols]), ReadStatus::ok);
        }
        SCOPED_TRACE("board " + std::to_string(boards + 1));
        Result r = shorten(c);
        EXPECT_EQ(r.searches.size(), 8u);
        expect_same_as_literal(c);
    }
    // Unreadable text at the start of a board ends the loop just as the end of the corpus does, so
    // this floor catches a corpus that was cut short.
    EXPECT_GE(boards, 80);
}

// Odd grids: few values, repeats, nines, negatives, origins whose cover value
// differs from their marked value.
TEST(KolbeckAgainstLiteral, RandomOddGrids) {
    // The fixed seed lets a failing n be repeated, but uniform_int_distribution may produce other
    // boards with another standard library.
    std::mt19937 rng(4242);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 2000; ++n) {
        Connections c;
        int values = uniform(4, 9);
        for (auto& row : c.map)
            for (int& v : row) v = uniform(1, values);
        // Rectangles of one value, up to 3 by 4, add open areas where several shortest routes can
        // tie and the order of directions decides. They may overlap; the later one wins.
        for (int blobs = uniform(0, 3); blobs > 0; --blobs) {
            int h = uniform(1, 3), w = uniform(1, 4), v = uniform(1, values);
            int top = uniform(0, kRows - h), left = uniform(0, kCols - w);
            for (int r = top; r < top + h; ++r)
                for (int col = left; col < left + w; ++col) c.map[r][col] = v;
        }
        for (int ends = uniform(2, 20); ends > 0; --ends) {
            Cell at = cell_at(uniform(0, kCells - 1));
            // Nine times in ten the mark copies its cell's cover value, so that many searches have
            // a region to run in. Otherwise it is drawn from -2 to 9, where 0 means no mark.
            int v = uniform(0, 9) == 0 ? uniform(-2, 9) : c.map[at.row][at.col];
            c.marked[at.row][at.col] = v;
        }
        SCOPED_TRACE(n);
        expect_same_as_literal(c);
    }
}

// --- Reading and writing ----------------------------------------------------------

TEST(KolbeckProcess, EchoesValuesInPlainDecimal) {
    std::string in = fixture("example_connections.txt");
    in.replace(0, 1, "+5");                           // marked row 1, column 1
    // The edit above made the text one character longer, so this place is found by its content and
    // not by an offset. 08 must read as decimal 8 and be written back without the zero.
    in.replace(in.find("8 8 8 8 7 3"), 1, "\t\t08");  // cover row 4, column 1
    in += "9 9 9 extra values after the grids";
    StageOutput out = process(in);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, fixture("example_shortest.txt"));
}

TEST(KolbeckProcess, AnyWhitespaceLayoutReadsTheSame) {
    std::string example = fixture("example_connections.txt"), in;
    IntReader reader(example);
    // Puts a line end after odd values and blanks with a tab after even ones, so line breaks no
    // longer follow the grid's rows.
    for (int v; reader.read(v) == ReadStatus::ok;)
        in += std::to_string(v) + (v % 2 ? "\n" : "  \t");
    // The three bytes in front are the UTF-8 byte order mark, which must not be reported as text
    // before the first number.
    StageOutput out = process("\xef\xbb\xbf" + in);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, fixture("example_shortest.txt"));
}

// Offsets into the worked example's all-connections file: 18 bytes a line, and
// an empty line after the marked grid.
constexpr std::size_t kMarkedAt = 0, kCoverAt = 8 * 18 + 2;
// A value takes two bytes, its digit and a space, so a line is 8 * 2 + 2 = 18 with CRLF.
// at(kCoverAt, 3, 1) is 146 + 36 + 0 = 182. This holds only while each value in the fixture is one
// character long.
constexpr std::size_t at(std::size_t grid, int row, int col) {
    return grid + 18 * (row - 1) + 2 * (col - 1);
}

// The worked example's input with one value replaced by text.
std::string example_with(std::size_t offset, std::string_view text) {
    return fixture("example_connections.txt").replace(offset, 1, text);
}

struct BadInput {
    const char* name;
    // A function pointer, so the fixture is read when the test runs and not while cases are being
    // registered. The lambdas below must therefore stay without captures.
    std::string (*input)();  // makes the all-connections file
    std::string message;
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

class KolbeckBadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(KolbeckBadInputs, NameWhatIsWrongAndWhere) {
    EXPECT_EQ(process(GetParam().input()).error, GetParam().message);
}

// cover_grid_short cuts the text at offset 182, leaving 64 marked values and two cover rows of 8,
// hence 80 of 128. A file of line ends alone is not treated as empty: it gets the message for the
// first missing value. A cover value matters at a first endpoint because it becomes the value
// searched for, which must lie within 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, KolbeckBadInputs,
    ::testing::Values(
        BadInput{"no_solution", [] { return std::string("No solution.\r\n"); },
                 "holds \"No solution.\": tavrin found no cover for this board, so there is "
                 "nothing to shorten"},
        BadInput{"empty", [] { return std::string(); },
                 "empty: tavrin did not write a result for this board (see its message)"},
        BadInput{"only_line_ends", [] { return std::string("\r\n\r\n"); },
                 "marked grid, row 1, column 1: value missing; the file ends after 0 of 128 "
                 "values"},
        BadInput{"text_in_marked_grid", [] { return example_with(at(kMarkedAt, 2, 4), "x7"); },
                 "marked grid, row 2, column 4: expected a number, found \"x7\""},
        BadInput{"lone_sign_in_cover_grid", [] { return example_with(at(kCoverAt, 8, 8), "-"); },
                 "cover grid, row 8, column 8: expected a number, found \"-\""},
        BadInput{"cover_grid_short",
                 [] { return fixture("example_connections.txt").substr(0, at(kCoverAt, 3, 1)); },
                 "cover grid, row 3, column 1: value missing; the file ends after 80 of 128 "
                 "values"},
        BadInput{"marked_value_above_nine", [] { return example_with(at(kMarkedAt, 1, 6), "10"); },
                 "marked grid, row 1, column 6: value 10 is above 9"},
        BadInput{"origin_cover_value_above_nine",
                 [] { return example_with(at(kCoverAt, 1, 5), "12"); },
                 "cover grid, row 1, column 5: value 12 is outside 0 to 9 at the first "
                 "endpoint of marked value 1"},
        BadInput{"origin_cover_value_negative",
                 [] { return example_with(at(kCoverAt, 1, 1), "-1"); },
                 "cover grid, row 1, column 1: value -1 is outside 0 to 9 at the first "
                 "endpoint of marked value 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KolbeckProcess, CoverValuesOutsideTheTablesAwayFromFirstEndpointsAreEchoed) {
    // Row 1, column 2 is not a first endpoint, so -40 never becomes the value of a search. It
    // matches no searched value either, and only has to come back unchanged.
    StageOutput out = process(example_with(at(kCoverAt, 1, 2), "-40"));
    EXPECT_EQ(out.error, "");
    EXPECT_TRUE(out.bytes.find("\r\n5 -40 5 5 1 1 1 1 \r\n") != std::string::npos);
}

}  // namespace
}  // namespace planner::stage2
