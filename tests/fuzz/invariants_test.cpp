/*
 * Tests the invariant checks from both sides: results of the real stages must pass them, and
 * results broken by hand must be reported. A check returns an empty string when it finds no fault
 * and a message otherwise, so good cases compare with "" and bad ones look for a part of the
 * message. Boards run through the three stages in order, the bytes of one stage being the input of
 * the next. Broken results start mostly from good fixture texts with a small edit, and the last
 * group hands grids straight to the chain check without any file text.
 */
#include "invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "dunmere.h"
#include "fixture.h"
#include "grid_of.h"
#include "int_read.h"
#include "kolbeck.h"
#include "tavrin.h"

namespace planner::check {
namespace {

// --- The real stages keep every invariant, chained from an initial grid ---------------

struct ChainCase {
    std::string name;
    std::string board;  // initial grid text
    // gtest finds PrintTo by argument lookup and prints the case name in its messages; without it
    // a failing case would be shown as a dump of the struct's raw bytes.
    friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
};

class RealChain : public testing::TestWithParam<ChainCase> {};

TEST_P(RealChain, EveryStageKeepsItsInvariants) {
    const std::string& board = GetParam().board;
    StageOutput one = stage1::process(board);
    // ASSERT rather than EXPECT, because the next stage reads these bytes and its failures would
    // only repeat this one. The error is asserted separately: the check also passes a proper
    // rejection of bad input, which would end the chain without testing the later stages.
    ASSERT_EQ(stage1_output(board, one), "");
    ASSERT_EQ(one.error, "");
    StageOutput two = stage2::process(one.bytes);
    ASSERT_EQ(stage2_output(one.bytes, two), "");
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(stage3_output(two.bytes, stage3::process(two.bytes)), "");
}

// Each literal board holds 64 numbers, eight to a row, so every group of eight is one row. In
// six_blocks the first three rows have a 1 at both ends, which makes the six blocks.
INSTANTIATE_TEST_SUITE_P(
    Boards, RealChain,
    testing::Values(ChainCase{"worked_first_cover", read_fixture(kExampleBoard)},
                    ChainCase{"worked_partner_choice",
                              read_fixture("stage1/worked_partner_choice.txt")},
                    // Six blocks of colour 1: value 1 is joined as two chains in row 1 and 2.
                    ChainCase{"six_blocks",
                              "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1"
                              "  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                              "  3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3"
                              "  4 0 0 4 4 0 0 4"},
                    // Two cells of -1 are joined like a pair.
                    ChainCase{"negative_pair",
                              "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1"
                              "  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                              "  3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3"
                              "  4 0 0 4 4 0 0 4  -1 0 0 0 0 0 0 -1"}),
    [](const auto& info) { return info.param.name; });

// --- The integer read agrees with its model ---------------------------------------------

TEST(IntReads, AgreeWithTheModel) {
    using namespace std::string_view_literals;
    // The sv suffix takes the length from the literal, so the zero bytes of the last input stay in
    // and it is 6 bytes long; made from a plain char pointer, the view would stop after 3. The
    // digit 1 is written \x31 after \xbf and \xfe because a hex escape takes in every hex digit
    // that follows. The number cases stand on both sides of the 32-bit limits: 2147483647 fits and
    // 2147483648 does not.
    for (std::string_view bytes :
         {""sv, " \t\v\f\r\n"sv, "+-1"sv, "-"sv, "+x 1"sv, "07 +3 -0"sv, "0x1"sv,
          "2147483647 2147483648"sv, "-2147483648 -2147483649 99999999999999999999"sv, "1\x1a 2"sv,
          "\xef\xbb\xbf\x31"sv, "\xff\xfe\x31\0 \0"sv}) {
        EXPECT_EQ(int_reads(bytes), "") << quoted(bytes);
    }
}

// --- Every input the fuzzers found, and every slow board, still passes ------------------

struct Regression {
    std::string dir;  // under tests/fixtures
    // Takes one input's bytes, runs the code on them and returns the fault found, or an empty
    // string.
    std::string (*check)(std::string_view bytes);
    friend void PrintTo(const Regression& r, std::ostream* os) { *os << r.dir; }
};

class Regressions : public testing::TestWithParam<Regression> {};

TEST_P(Regressions, PassTheirChecks) {
    std::filesystem::path dir = std::filesystem::path(PLANNER_FIXTURE_DIR) / GetParam().dir;
    // Stops here when the folder is missing, since directory_iterator would otherwise throw. The
    // folder itself is also the message, to show which path was tried.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // read_fixture takes a path relative to the fixtures folder, so the name is put together
        // again from dir and the file name instead of using the entry's full path.
        std::string bytes = read_fixture(GetParam().dir + "/" + entry.path().filename().string());
        EXPECT_EQ(GetParam().check(bytes), "") << entry.path();
        ++inputs;
    }
    // Without this count an empty folder would pass with nothing checked.
    EXPECT_GT(inputs, 0) << dir;
}

// Joins a stage and its check into one function. Both are template arguments, so each
// instantiation is a plain function that fits the pointer in Regression, which a lambda with
// captures would not. The language is passed explicitly because a default argument is not part of
// a function pointer's type.
template <StageOutput (*process)(std::string_view, Language),
          std::string (*check)(std::string_view, const StageOutput&)>
std::string run_and_check(std::string_view bytes) {
    return check(bytes, process(bytes, Language::en));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Regressions,
    // A folder fuzz/<target> joins the list when the fuzzer first finds an input there.
    testing::Values(Regression{"fuzz/stage1", run_and_check<stage1::process, stage1_output>},
                    Regression{"slow", run_and_check<stage1::process, stage1_output>}),
    [](const auto& info) {
        std::string name = info.param.dir;
        // A gtest name may not hold a slash, so "fuzz/stage1" becomes "fuzz_stage1".
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    });

// --- Broken results are caught --------------------------------------------------------------

// Replaces the n-th occurrence (from 0) of from in text by to.
std::string replace(std::string text, const std::string& from, const std::string& to, int n = 0) {
    // If from is nowhere in text, at is npos and the replace below throws std::out_of_range, so a
    // changed fixture can't leave a case unbroken unnoticed. With n = 3 and "\r\n" as from, only
    // the end of the fourth line changes.
    std::size_t at = text.find(from);
    while (n-- > 0) at = text.find(from, at + 1);
    return text.replace(at, from.size(), to);
}

using Check = std::string (*)(std::string_view, const StageOutput&);

struct BrokenCase {
    std::string name;
    Check check;
    std::string input;
    // Written by hand or edited from a fixture; no stage is run for these cases, only the check.
    StageOutput output;
    std::string fault;  // a part of the message expected
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenResult : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenResult, IsReported) {
    const BrokenCase& c = GetParam();
    std::string fault = c.check(c.input, c.output);
    // An empty fault fails too, since a non-empty part is never found in it. The full message is
    // printed to show which other rule was reported instead.
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
}

// These four texts follow one board through the stages: kBoard is stage one's input, kCover its
// output and stage two's input, kShortest stage two's output and stage three's input, and kReport
// stage three's output.
const std::string kBoard = read_fixture(kExampleBoard);
const std::string kCover = read_fixture("stage1/worked_first_cover.expected");
const std::string kShortest = read_fixture("stage3/worked_shortest.txt");
const std::string kReport = read_fixture("stage3/worked_report.txt");

// The row of a grid text starting at line (from 0) of text.
std::string with_line(const std::string& text, int line, const std::string& replacement) {
    std::size_t begin = 0;
    // Each step moves begin past one \r\n, hence the 2. The replacement is given without a line
    // end, because the old one is kept by the last substr. The chosen line must end in \r\n
    // itself: on an unended last line that find gives npos and substr throws.
    for (int i = 0; i < line; ++i) begin = text.find("\r\n", begin) + 2;
    return text.substr(0, begin) + replacement + text.substr(text.find("\r\n", begin));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BrokenResult,
    testing::Values(
        BrokenCase{"stage1_bad_input_accepted", stage1_output, "1 x", {kCover, ""}, "bad input"},
        BrokenCase{
            "stage1_good_input_rejected", stage1_output, kBoard, {"", "wrong"}, "good input"},
        BrokenCase{"stage1_message_two_lines", stage1_output, "1 x", {"", "a\nb"}, "control"},
        BrokenCase{"stage1_no_partner_raised",
                   stage1_output,
                   kBoard,
                   {with_line(kCover, 0, "5 0 0 1 1 0 0 0 "), ""},
                   "partners raised"},
        BrokenCase{"stage1_two_partners_raised",
                   stage1_output,
                   kBoard,
                   {with_line(kCover, 0, "5 0 0 5 5 0 0 0 "), ""},
                   "partners raised"},
        BrokenCase{"stage1_cell_uncovered",
                   stage1_output,
                   kBoard,
                   {with_line(kCover, 16, "4 4 0 4 4 4 2 2 "), ""},
                   "on no chain"},
        // A 1 moved into the chain of 5 gives 5 a branch and cuts the chain of 1.
        BrokenCase{"stage1_chain_broken",
                   stage1_output,
                   kBoard,
                   {with_line(kCover, 10, "1 5 1 1 1 1 1 1 "), ""},
                   "no set of chains"},
        BrokenCase{"stage1_block_on_other_chain",
                   stage1_output,
                   kBoard,
                   {with_line(kCover, 9, "5 5 5 1 1 1 1 1 "), ""},
                   "not on its own chain"},
        BrokenCase{"stage1_bare_line_ends",
                   stage1_output,
                   kBoard,
                   {replace(kCover, "\r\n", "\n", 3), ""},
                   "grid text"},
        BrokenCase{"stage2_echo_changed",
                   stage2_output,
                   kCover,
                   {with_line(kShortest, 0, "5 0 0 5 0 0 0 0 "), ""},
                   "echoed"},
        // The whole chain of 1 painted: a route, but not a shortest one.
        BrokenCase{
            "stage2_route_not_shortest",
            stage2_output,
            kCover,
            {with_line(with_line(kShortest, 18, "5 5 5 5 1 1 1 1 "), 19, "1 1 1 1 1 1 1 1 "), ""},
            "a shortest has"},
        BrokenCase{"stage2_route_swapped_cell",
                   stage2_output,
                   kCover,
                   {with_line(kShortest, 19, "1 1 1 1 0 0 0 0 "), ""},
                   "no chain"},
        BrokenCase{"stage2_cell_off_route",
                   stage2_output,
                   kCover,
                   {with_line(kShortest, 19, "0 1 1 1 1 9 0 0 "), ""},
                   "lies on no route"},
        BrokenCase{"stage2_no_solution_accepted",
                   stage2_output,
                   "No solution.\r\n",
                   {kShortest, ""},
                   "bad input"},
        BrokenCase{"stage3_line_missing",
                   stage3_output,
                   kShortest,
                   {kReport.substr(0, kReport.rfind("\r\n")), ""},
                   "41 lines"},
        BrokenCase{
            "stage3_last_line_ended", stage3_output, kShortest, {kReport + "\r\n", ""}, "43 lines"},
        BrokenCase{"stage3_bare_line_end",
                   stage3_output,
                   kShortest,
                   {replace(kReport, "\r\n", "\n", 5), ""},
                   "bare"},
        BrokenCase{"stage3_ranking_unsorted",
                   stage3_output,
                   kShortest,
                   {replace(kReport,
                            "color\xba\xec"
                            "2:2 color\xc2\xcc"
                            "3:2 color\xc0\xb6"
                            "5:4",
                            "color\xc0\xb6"
                            "5:4 color\xba\xec"
                            "2:2 color\xc2\xcc"
                            "3:2"),
                    ""},
                   "ranking"},
        BrokenCase{"stage3_instruction_count",
                   stage3_output,
                   kShortest,
                   {replace(kReport,
                            "\xb5\xc4"
                            "0",
                            "\xb5\xc4"
                            "2"),
                    ""},
                   "instruction"},
        BrokenCase{"stage3_zone_off_corner",
                   stage3_output,
                   kShortest,
                   {replace(kReport, "(9,9)", "(9,8)"), ""},
                   "corner"}),
    [](const auto& info) { return info.param.name; });

// --- Chains of stage one: what splits and what does not ----------------------------------

// A grid of fill with the cells listed as (row, column, value) set.
std::string board(int fill, std::initializer_list<std::array<int, 3>> cells) {
    Grid g;
    for (auto& row : g) row.fill(fill);
    // Rows and columns count from 0. A cell listed twice keeps its last value.
    for (auto [row, col, v] : cells) g[row][col] = v;
    std::string text;
    for (const auto& row : g)
        for (int v : row) text += std::to_string(v) + " ";
    return text;
}

struct ChainShape {
    std::string name;
    // The blocks: a nonzero cell is an end of a chain of that value, 0 is a free cell.
    std::string marked;
    // The value of the chain through each cell, on the same 64 cells as marked.
    std::string cover;
    std::string fault;  // a part of the message expected, empty when the cover is sound
    friend void PrintTo(const ChainShape& c, std::ostream* os) { *os << c.name; }
};

class ChainShapes : public testing::TestWithParam<ChainShape> {};

TEST_P(ChainShapes, SplitOnlyWhenChainsExist) {
    const ChainShape& c = GetParam();
    // Calls the chain check on the grids alone, so a case needs only the blocks that matter to its
    // shape and no complete result file.
    std::string fault = cover_chains(grid_of<MarkedGrid>(c.marked), grid_of<CoverGrid>(c.cover));
    // The empty fault needs its own branch: find("") succeeds at position 0 of every string, so
    // the search below would accept any fault at all.
    if (c.fault.empty()) {
        EXPECT_EQ(fault, "");
    } else {
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// A step changes row plus column by one, so a chain through all 64 cells must end on sums of
// unlike parity: (0,0) and (1,0) give 0 and 1, while (0,0) and (0,2) give 0 and 2. Every chain
// uses up two blocks, so three blocks or one alone can't be paired. In spur, cell (1,1) touches no
// other 2 but (0,1), which already has a neighbour on both sides. In through_a_block, the block of
// 2 at (3,5) is covered by 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ChainShapes,
    testing::Values(
        // One chain through all 64 cells, ends of unlike colour on the checkerboard.
        ChainShape{"whole_board", board(0, {{0, 0, 1}, {1, 0, 1}}), board(1, {}), ""},
        // Ends of like colour leave one cell over: no chain through all 64.
        ChainShape{"whole_board_parity", board(0, {{0, 0, 1}, {0, 2, 1}}), board(1, {}),
                   "cells of 1 are no set of chains"},
        // Four blocks of 1: row 0 as one chain, rows 1 to 7 as another.
        ChainShape{"two_chains_one_value", board(0, {{0, 0, 1}, {0, 7, 1}, {1, 0, 1}, {1, 7, 1}}),
                   board(1, {}), ""},
        ChainShape{"three_blocks", board(0, {{0, 0, 1}, {1, 0, 1}, {7, 7, 1}}), board(1, {}),
                   "cells of 1 are no set"},
        // The chain of 2 along row 0 has a spur at row 1, column 1 that no chain can pass.
        ChainShape{"spur", board(0, {{0, 0, 2}, {0, 2, 2}, {7, 6, 1}, {7, 7, 1}}),
                   board(1, {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {1, 1, 2}}), "cells of 2 are no set"},
        ChainShape{"block_alone", board(0, {{0, 0, 2}, {7, 6, 1}, {7, 7, 1}}),
                   board(1, {{0, 0, 2}}), "cells of 2 are no set"},
        ChainShape{"through_a_block", board(0, {{0, 0, 1}, {7, 7, 1}, {3, 3, 2}, {3, 5, 2}}),
                   board(1, {{3, 3, 2}, {3, 4, 2}, {3, 5, 1}}), "not on its own chain"},
        ChainShape{"cell_on_no_chain", board(0, {{0, 0, 1}, {1, 0, 1}}), board(1, {{4, 4, 3}}),
                   "lies on no chain"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace planner::check
