#include "planview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dunmere.h"
#include "fixture.h"

namespace planner::planview {
namespace {

std::string fixture(const std::string& name) {
    return read_fixture("stage3/" + name);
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
    EXPECT_EQ(count(svg, std::string("width=\"32\" height=\"32\" fill=\"") + kStartZoneFill), 1);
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

// The relative luminance of an sRGB colour "#rrggbb", for the contrast ratio.
double luminance(const char* colour) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        double c = std::stoi(std::string(colour + 1 + 2 * i, 2), nullptr, 16) / 255.0;
        c = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        sum += weights[i] * c;
    }
    return sum;
}

double contrast(const char* a, const char* b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Shades, TheNumberOnEveryBlockIsReadable) {
    for (int v = 0; v <= kPairValues; ++v)
        EXPECT_GE(contrast(shades_of(v).label, shades_of(v).ink), 4.5) << v;
}

TEST(Ring, NumbersZeroToNineStandOnAllFourSides) {
    std::string svg = draw(stage3::Plan{});
    for (int n = 0; n <= 9; ++n) {
        const int in_legend = n == 1 ? 1 : 0;  // the legend's rank circle
        std::string number = ">";              // in steps: GCC 12 warns on a + chain here
        number += std::to_string(n);
        number += "</text>";
        EXPECT_EQ(count(svg, number), 4 + in_legend) << n;
    }
    // (9,9): the last column number below the ring, the last row number right of it.
    EXPECT_EQ(count(svg, "<text x=\"400\" y=\"434\" font-size=\"12\""), 1) << svg;
    EXPECT_EQ(count(svg, "<text x=\"430\" y=\"404\" font-size=\"12\""), 1);
}

TEST(Legend, ExplainsTheRankCirclesTheStartZoneAndTheTwoShades) {
    std::string svg = draw(stage3::Plan{});
    auto legend = svg.find("<g id=\"legend\">");
    ASSERT_NE(legend, std::string::npos);
    EXPECT_NE(svg.find("<circle", legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + kStartZoneFill, legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + shades_of(1).tint, legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + shades_of(5).tint, legend), std::string::npos);
    EXPECT_NE(svg.find(">启动区 start zone</text>", legend), std::string::npos);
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
    EXPECT_EQ(count(svg, "<circle"), 2);  // the badge and the legend's
    EXPECT_EQ(count(svg, "<circle cx=\"189\" cy=\"109\""), 1);
    EXPECT_EQ(count(svg, ">2</text>"), 5);  // the badge and the numbers on the four sides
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
