/*
 * Checks the words and lines of the report in both encodings. Each case keeps one UTF-8
 * expectation: the UTF-8 line is compared with it directly, the GBK line after from_gbk has
 * converted it. A fault in either word table or in the code that joins words and numbers therefore
 * shows up as a text difference.
 */
#include "words.h"

#include <gtest/gtest.h>

#include <string>

#include "from_gbk.h"

namespace planner::stage3 {
namespace {

using test_text::from_gbk;

struct EchoCase {
    std::array<int, kCols> row;
    std::string echoed;  // UTF-8
    // GoogleTest finds this friend by argument-dependent lookup and names a failing case by its
    // text instead of its raw bytes.
    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.echoed; }
};

class EchoLine : public testing::TestWithParam<EchoCase> {};

TEST_P(EchoLine, NamesEveryCellThenItsValueAndABlank) {
    EXPECT_EQ(from_gbk(echo_line(kGbk, GetParam().row)), GetParam().echoed);
    EXPECT_EQ(echo_line(kUtf8, GetParam().row), GetParam().echoed);
}

// Codes 5 to 8 repeat the names of 1 to 4, so 5 and 1 both read 蓝. The smallest int is written as
// a subtraction because 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, EchoLine,
    testing::Values(EchoCase{{5, 0, 0, 0, 0, 1, 0, 0}, "蓝5 空0 空0 空0 空0 蓝1 空0 空0 "},
                    EchoCase{{1, 2, 3, 4, 5, 6, 7, 8}, "蓝1 红2 绿3 黄4 蓝5 红6 绿7 黄8 "},
                    // Codes without a colour name are echoed with the empty name.
                    EchoCase{{9, -1, 10, 100, -2147483647 - 1, 2147483647, 0, 8},
                             "9 -1 10 100 -2147483648 2147483647 空0 黄8 "}));

struct RecordCase {
    col record;
    std::string ranking_item;  // UTF-8
    std::string instruction;   // UTF-8
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.instruction; }
};

class RecordLines : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordLines, RankingItem) {
    EXPECT_EQ(from_gbk(ranking_item(kGbk, GetParam().record)), GetParam().ranking_item);
    EXPECT_EQ(ranking_item(kUtf8, GetParam().record), GetParam().ranking_item);
}

TEST_P(RecordLines, Instruction) {
    EXPECT_EQ(from_gbk(instruction(kGbk, GetParam().record)), GetParam().instruction);
    EXPECT_EQ(instruction(kUtf8, GetParam().record), GetParam().instruction);
}

// The instruction's count is the record's second value less the two ends: 64 gives 62, 2 gives 0,
// and 0 gives -2 because nothing clamps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLines,
    testing::Values(RecordCase{{3, 3}, "color绿3:3 ", "抓取颜色为绿的1个去绿3"},
                    // Neighbouring ends: no cell between them.
                    RecordCase{{2, 2}, "color红2:2 ", "抓取颜色为红的0个去红2"},
                    // An anchor pair shows its colour's name in both places.
                    RecordCase{{8, 6}, "color黄8:6 ", "抓取颜色为黄的4个去黄8"},
                    RecordCase{{5, 64}, "color蓝5:64 ", "抓取颜色为蓝的62个去蓝5"},
                    // A pair value that no route cell holds.
                    RecordCase{{0, 0}, "color空0:0 ", "抓取颜色为空的-2个去空0"}));

// The two coordinates differ, so swapping row and column would fail.
TEST(StartZoneLine, NamesTheCornerRowFirst) {
    EXPECT_EQ(from_gbk(start_zone_line(kGbk, {9, 0, {}})), "启动区(9,0)");
    EXPECT_EQ(start_zone_line(kUtf8, {0, 9, {}}), "启动区(0,9)");
}

TEST(Words, EveryGbkWordIsItsUtf8Word) {
    EXPECT_EQ(from_gbk(kGbk.marked_heading), kUtf8.marked_heading);
    EXPECT_EQ(from_gbk(kGbk.cover_heading), kUtf8.cover_heading);
    EXPECT_EQ(from_gbk(kGbk.route_heading), kUtf8.route_heading);
    EXPECT_EQ(from_gbk(kGbk.ranking_heading), kUtf8.ranking_heading);
    EXPECT_EQ(from_gbk(kGbk.start_zone), kUtf8.start_zone);
    EXPECT_EQ(from_gbk(kGbk.pick_up), kUtf8.pick_up);
    EXPECT_EQ(from_gbk(kGbk.of), kUtf8.of);
    EXPECT_EQ(from_gbk(kGbk.pieces), kUtf8.pieces);
    EXPECT_EQ(from_gbk(kGbk.go_to), kUtf8.go_to);
    // The bound is inclusive, so both tables need kMaxCode + 1 names; the streamed v tells which
    // code failed.
    for (int v = 0; v <= kMaxCode; ++v) EXPECT_EQ(from_gbk(kGbk.cc[v]), kUtf8.cc[v]) << v;
}

// Agreement between the tables cannot reveal a word wrong in both, so the headings are also held
// to literal text.
TEST(Words, HeadingsAreTheReportsTexts) {
    EXPECT_EQ(kUtf8.marked_heading, "原始图：");
    EXPECT_EQ(kUtf8.cover_heading, "铺满状态：");
    EXPECT_EQ(kUtf8.route_heading, "最短连接方式：");
    EXPECT_EQ(kUtf8.ranking_heading, "排序结果");
}

}  // namespace
}  // namespace planner::stage3
