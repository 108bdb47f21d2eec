#include "planview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "dunmere.h"

namespace planner::planview {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(PLANNER_FIXTURE_DIR) + "/stage3/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "no fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Picture, WorkedExampleMatchesTheGoldenSvg) {
    StageOutput out = process(fixture("worked_shortest.txt"));
    ASSERT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, fixture("worked_picture.svg"));
}

TEST(Picture, BadInputGivesTheReportsMessageAndNoPicture) {
    for (const char* input : {"", "No solution.", "1 2 3"}) {
        StageOutput out = process(input);
        EXPECT_EQ(out.error, stage3::process(input).error) << input;
        EXPECT_NE(out.error, "");
        EXPECT_EQ(out.bytes, "");
    }
}

struct CornerCase {
    int sx, sy;
    const char* square;  // the corner's square, filled dark
    friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.sx << ',' << c.sy; }
};

class StartZoneCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(StartZoneCorner, IsTheOnlyDarkCorner) {
    stage3::Plan plan;
    plan.zone = {GetParam().sx, GetParam().sy, {}};
    std::string svg = draw(plan);
    EXPECT_EQ(count(svg, kStartZoneFill), 1);
    EXPECT_EQ(count(svg, GetParam().square), 1) << svg;
    EXPECT_EQ(count(svg, std::string("width=\"32\" height=\"32\" fill=\"") + kCornerFill), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, StartZoneCorner,
    testing::Values(
        CornerCase{0, 0, "<rect x=\"24\" y=\"24\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{0, 9, "<rect x=\"384\" y=\"24\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{9, 9, "<rect x=\"384\" y=\"384\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{9, 0,
                   "<rect x=\"24\" y=\"384\" width=\"32\" height=\"32\" fill=\"#222222\"/>"}));

TEST(Shades, AnchorAndSecondPairOfAColourDifferAndOtherValuesAreGrey) {
    for (int c = 1; c <= kColours; ++c) {
        EXPECT_STRNE(shades_of(c).tint, shades_of(c + kAnchorRaise).tint) << c;
        EXPECT_STRNE(shades_of(c).tint, shades_of(c % kColours + 1).tint) << c;
    }
    for (int v : {0, 9, -1, 100}) {
        EXPECT_STREQ(shades_of(v).tint, shades_of(0).tint) << v;
        EXPECT_STREQ(shades_of(v).ink, shades_of(0).ink) << v;
    }
}

// Route cells that are no simple route are still all joined to their neighbours.
TEST(Routes, EveryTwoNeighbouringCellsOfAValueAreJoined) {
    stage3::Plan plan;
    plan.grids.map[0][0] = plan.grids.map[0][1] = plan.grids.map[1][0] = 1;  // a fork at (1,1)
    plan.grids.map[5][5] = 2;                                                // a lone cell
    std::string svg = draw(plan);
    EXPECT_EQ(count(svg, "<path d=\"M80 80 L120 80 M80 80 L80 120\" stroke=\"#2171b5\""), 1);
    EXPECT_EQ(count(svg, "<path"), 2);  // the lines between the cells, and route 1
}

TEST(Ranks, OnlyRoutesWithAFirstEndpointGetABadge) {
    stage3::Plan plan;
    plan.ar[0] = {0, 0};  // a pair value without route cells
    plan.ar[1] = {3, 2};  // its first endpoint in the marked grid at row 2, column 4
    plan.ar[2] = {6, 2};  // no block of 6 in the marked grid
    plan.grids.marked[1][3] = 3;
    std::string svg = draw(plan);
    EXPECT_EQ(count(svg, "<circle"), 1);
    EXPECT_EQ(count(svg, "<circle cx=\"189\" cy=\"109\""), 1);
    EXPECT_EQ(count(svg, ">2</text>"), 3);  // the badge and the numbers along the ring
}

TEST(Instructions, StandBesideTheBoardInRankOrderInUtf8) {
    std::string svg = process(fixture("worked_shortest.txt")).bytes;
    auto zone = svg.find(">启动区(9,9)</text>");
    auto first = svg.find(">1  抓取颜色为红的0个去红2</text>");
    auto last = svg.find(">8  抓取颜色为黄的4个去黄8</text>");
    ASSERT_NE(zone, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(zone, first);
    EXPECT_LT(first, last);
}

}  // namespace
}  // namespace planner::planview
