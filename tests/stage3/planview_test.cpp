#include "planview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
        CornerCase{0, 0, "<rect x=\"44\" y=\"44\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{0, 9, "<rect x=\"404\" y=\"44\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{9, 9, "<rect x=\"404\" y=\"404\" width=\"32\" height=\"32\" fill=\"#222222\"/>"},
        CornerCase{9, 0,
                   "<rect x=\"44\" y=\"404\" width=\"32\" height=\"32\" fill=\"#222222\"/>"}));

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
    EXPECT_EQ(count(svg, "<text x=\"420\" y=\"456\" font-size=\"13\""), 1) << svg;
    EXPECT_EQ(count(svg, "<text x=\"452\" y=\"424\" font-size=\"13\""), 1);
    // The axes are named above the columns and, reading upwards, left of the rows.
    EXPECT_EQ(count(svg, " text-anchor=\"middle\">列 column</text>"), 1);
    EXPECT_EQ(count(svg, " transform=\"rotate(-90 13 240)\">行 row</text>"), 1);
}

TEST(Legend, ExplainsTheRankCirclesTheStartZoneAndTheTwoShades) {
    std::string svg = draw(stage3::Plan{});
    auto legend = svg.find("<g id=\"legend\">");
    ASSERT_NE(legend, std::string::npos);
    EXPECT_NE(svg.find("<circle", legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + kStartZoneFill, legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + shades_of(1).tint, legend), std::string::npos);
    EXPECT_NE(svg.find(std::string("fill=\"") + shades_of(5).tint, legend), std::string::npos);
    for (const char* words :
         {"圈内数字：第几步", "箭头：路线走到这一端", "虚线：从启动区到第 1 步",
          ">深色角：启动区  dark corner: the start zone</text>", "light 1-4, deep 5-8"})
        EXPECT_NE(svg.find(words, legend), std::string::npos) << words;
}

// Route cells that are no simple route are still all joined to their neighbours.
TEST(Routes, EveryTwoNeighbouringCellsOfAValueAreJoined) {
    stage3::Plan plan;
    plan.grids.map[0][0] = plan.grids.map[0][1] = plan.grids.map[1][0] = 1;  // a fork at (1,1)
    plan.grids.map[5][5] = 2;                                                // a lone cell
    std::string svg = draw(plan);
    EXPECT_EQ(count(svg, "<path d=\"M100 100 L140 100 M100 100 L100 140\" stroke=\"#2171b5\""), 1);
    const std::string board = svg.substr(0, svg.find("<g id=\"legend\">"));
    EXPECT_EQ(count(board, "<path"), 2);  // the lines between the cells, and route 1
}

TEST(Ranks, OnlyRoutesWithAFirstEndpointGetABadge) {
    stage3::Plan plan;
    plan.ar[0] = {0, 0};  // a pair value without route cells
    plan.ar[1] = {3, 2};  // its first endpoint in the marked grid at row 2, column 4
    plan.ar[2] = {6, 2};  // no block of 6 in the marked grid
    plan.grids.marked[1][3] = 3;
    std::string svg = draw(plan);
    EXPECT_EQ(count(svg, "<circle"), 2);  // the badge and the legend's
    EXPECT_EQ(count(svg, "<circle cx=\"206\" cy=\"126\""), 1);
    EXPECT_EQ(count(svg, ">2</text>"), 5);  // the badge and the numbers on the four sides
}

TEST(Instructions, StandBesideTheBoardInRankOrderInUtf8) {
    std::string svg = process(fixture("worked_shortest.txt")).bytes;
    auto zone = svg.find(">启动区(9,9)  start zone: row 9, column 9</text>");
    auto first = svg.find(">1  抓取颜色为红的0个去红2</text>");
    auto english = svg.find(">pick up 0 red blocks, go to red 2</text>");
    auto last = svg.find(">8  抓取颜色为黄的4个去黄8</text>");
    ASSERT_NE(zone, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(english, std::string::npos);
    ASSERT_NE(last, std::string::npos);
    EXPECT_LT(zone, first);
    EXPECT_LT(first, english);
    EXPECT_LT(english, last);
}

// The font size of every text in the group with the id given.
std::vector<int> sizes_in(const std::string& svg, const std::string& group) {
    std::vector<int> sizes;
    const std::size_t end = svg.find("</g>", svg.find("<g id=\"" + group + "\">"));
    const std::string key = "font-size=\"";
    for (std::size_t at = svg.find("<g id=\"" + group + "\">"); (at = svg.find(key, at)) < end;
         at += key.size())
        sizes.push_back(std::stoi(svg.substr(at + key.size())));
    return sizes;
}

// The step numbers are the largest numbers on the board: none of the blocks'
// or the ring's is larger.
TEST(Ranks, StepNumbersAreAtLeastAsLargeAsEveryOtherNumberOnTheBoard) {
    const std::string svg = process(fixture("worked_shortest.txt")).bytes;
    const std::vector<int> steps = sizes_in(svg, "ranks");
    ASSERT_EQ(steps.size(), std::size_t{kPairValues});
    for (const char* group : {"blocks", "ring"})
        for (int size : sizes_in(svg, group))
            EXPECT_GE(*std::min_element(steps.begin(), steps.end()), size) << group;
}

// A route's arrowhead stands at its last end, in reading order, and points
// from the route cell before it: its tip is at the edge of that end's block.
struct ArrowCase {
    const char* what;
    std::vector<Cell> route;  // the route, first end first; its ends are the blocks
    const char* arrow;        // the arrowhead's points; empty for none
};

TEST(Arrows, PointIntoTheLastEndOfEveryRoute) {
    const ArrowCase cases[] = {
        // Cell (r,c) from 0 has its centre at 40 + 40 * (c + 1) + 20.
        {"left to right on a row", {{0, 0}, {0, 1}}, "126,100 116,108 116,92"},
        {"down a column", {{2, 3}, {3, 3}}, "220,206 228,196 212,196"},
        {"round a corner into the end from the right",
         {{4, 6}, {5, 6}, {5, 5}},
         "314,300 324,292 324,308"},
        {"a route of one cell", {{6, 6}}, ""},
    };
    for (const ArrowCase& c : cases) {
        stage3::Plan plan;
        for (const Cell& at : c.route) plan.grids.map[at] = 1;
        plan.grids.marked[c.route.front()] = plan.grids.marked[c.route.back()] = 1;
        const std::string svg = draw(plan);
        const std::size_t group = svg.find("<g id=\"arrows\">");
        const std::string arrows = svg.substr(group, svg.find("</g>", group) - group);
        if (*c.arrow == '\0')
            EXPECT_EQ(count(arrows, "<polygon"), 0) << c.what;
        else
            EXPECT_EQ(count(arrows, std::string("<polygon points=\"") + c.arrow + '"'), 1)
                << c.what << "\n"
                << arrows;
    }
}

// The dashed way in runs from the edge of the start-zone corner towards the
// circle of the first step that has a route, and stops short of it.
TEST(WayIn, LeadsFromTheStartZoneToTheFirstStepWithARoute) {
    stage3::Plan plan;
    plan.zone = {0, 0, {}};
    plan.ar[0] = {0, 0};  // the empty record of a value without route cells: no circle
    plan.ar[1] = {3, 2};
    plan.grids.marked[0][2] = plan.grids.marked[0][3] = 3;  // its circle at (86+40*3, 86)
    const std::string svg = draw(plan);
    const std::size_t group = svg.find("<g id=\"way-in\">");
    ASSERT_NE(group, std::string::npos);
    // The corner's centre is (60, 60), its edge 16 pixels away across.
    EXPECT_NE(svg.find("<path d=\"M76 64 L", group), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray", group), std::string::npos);
    // The tip on the line, 13 pixels short of the circle's centre (166, 86): its
    // radius and the width of its ring.
    EXPECT_NE(svg.find("<polygon points=\"153,83 ", group), std::string::npos) << svg;

    stage3::Plan none;  // no step with a route: no way in
    EXPECT_EQ(draw(none).find("<g id=\"way-in\">"), std::string::npos);
}

// The board as read: a colour's blocks in its deep shade with their code, a
// value that is no colour in grey, and every cell at fault framed in black.
TEST(BoardAsRead, DrawsEveryCodeAndFramesTheCellsAtFault) {
    InitialGrid codes{};
    codes[0][0] = 2;
    codes[7][7] = 7;
    codes[3][4] = -1;
    const std::string svg = draw_board(codes, {{7, 7}, {3, 4}});
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg"));
    EXPECT_NE(svg.find("width=\"480\" height=\"480\""), std::string::npos);
    EXPECT_EQ(count(svg, std::string("rx=\"5\" fill=\"") + shades_of(6).ink + '"'), 1);
    EXPECT_EQ(count(svg, std::string("rx=\"5\" fill=\"") + shades_of(0).ink + '"'), 2);
    for (const char* number : {">2</text>", ">7</text>", ">-1</text>"})
        EXPECT_NE(svg.find(number, svg.find("<g id=\"blocks\">")), std::string::npos) << number;
    const std::size_t frames = svg.find("<g id=\"at-fault\">");
    EXPECT_EQ(count(svg.substr(frames), "stroke=\"#000000\" stroke-width=\"4\""), 2);
    EXPECT_NE(svg.find("<rect x=\"362\" y=\"362\"", frames), std::string::npos);  // (8,8)
    EXPECT_EQ(svg.find("<circle"), std::string::npos);  // no plan, no step
}

}  // namespace
}  // namespace planner::planview
