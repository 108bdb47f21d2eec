#include "plan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace planner::stage3 {
namespace {

// A route grid holding each (value, count) that many times, in reading order; 0 elsewhere.
RouteGrid route_with_counts(const std::vector<std::pair<int, int>>& counts) {
    RouteGrid g{};
    int i = 0;
    for (auto [value, count] : counts)
        for (int n = 0; n < count; ++n, ++i) g[i / kCols][i % kCols] = value;
    return g;
}

// A route grid holding value at the given (row number, column number) cells, with fill elsewhere.
RouteGrid route_with_cells(int value, const std::vector<std::pair<int, int>>& cells, int fill = 0) {
    RouteGrid g{};
    for (auto& row : g) row.fill(fill);
    for (auto [r, c] : cells) g[r - 1][c - 1] = value;
    return g;
}

// A route grid whose first-ranked pair value is target, on the given cells (at
// most four): the other cells hold the other seven pair values in turn, so each
// of those has eight route cells or more.
RouteGrid route_ranking_first(int target, const std::vector<std::pair<int, int>>& cells) {
    RouteGrid g = route_with_cells(target, cells);
    int next = 0;
    for (auto& row : g)
        for (int& v : row) {
            if (v == target) continue;
            v = next % (kPairValues - 1) + 1;
            if (v >= target) ++v;
            ++next;
        }
    return g;
}

// The plan of a shortest-connections file with this route grid.
Plan plan_of(const RouteGrid& map) {
    Grids grids;
    grids.map = map;
    return make_plan(grids);
}

// --- Census and ranking --------------------------------------------------------

struct RankingCase {
    const char* name;
    std::vector<std::pair<int, int>> counts;  // route cells of each value
    std::vector<col> ranked;                  // {color, sum} in rank order
    friend void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }
};

class Ranking : public testing::TestWithParam<RankingCase> {};

TEST_P(Ranking, RanksByRouteCellsStably) {
    const Census ar = plan_of(route_with_counts(GetParam().counts)).ar;
    EXPECT_EQ(std::vector<col>(ar.begin(), ar.end()), GetParam().ranked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ranking,
    testing::Values(RankingCase{"EqualSumsStayInPairValueOrder",
                                {{3, 3}, {2, 4}, {7, 4}, {8, 4}, {1, 5}, {4, 5}, {6, 6}, {5, 8}},
                                {{3, 3}, {2, 4}, {7, 4}, {8, 4}, {1, 5}, {4, 5}, {6, 6}, {5, 8}}},
                    RankingCase{"CountedInAnyOrderOnTheBoard",
                                {{5, 8}, {6, 6}, {4, 5}, {1, 5}, {8, 4}, {7, 4}, {2, 4}, {3, 3}},
                                {{3, 3}, {2, 4}, {7, 4}, {8, 4}, {1, 5}, {4, 5}, {6, 6}, {5, 8}}},
                    RankingCase{"AllSumsEqual",
                                {{8, 2}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}},
                                {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
                    RankingCase{"AbsentValueIsZeroZeroAndRanksFirst",
                                {{1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}},
                                {{0, 0}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {1, 3}, {2, 3}}},
                    RankingCase{"SeveralAbsentValuesAllComeFirst",
                                {{1, 4}, {2, 2}, {4, 3}, {5, 2}, {7, 2}, {8, 6}},
                                {{0, 0}, {0, 0}, {2, 2}, {5, 2}, {7, 2}, {4, 3}, {1, 4}, {8, 6}}},
                    RankingCase{
                        "EmptyRouteGridHasOnlyZeroRecords", {}, std::vector<col>(8, col{0, 0})},
                    RankingCase{"ValuesOutsideOneToEightCountNowhere",
                                {{0, 20},
                                 {9, 5},
                                 {-1, 3},
                                 {100, 2},
                                 {1, 2},
                                 {2, 2},
                                 {3, 2},
                                 {4, 2},
                                 {5, 2},
                                 {6, 2},
                                 {7, 2},
                                 {8, 2}},
                                {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Start zone ----------------------------------------------------------------

struct StartZoneCase {
    const char* name;
    int target;  // the first-ranked pair value, 0 when some value has no route
    RouteGrid map;
    std::array<int, 4> distance;  // at (0,0), (0,9), (9,9), (9,0)
    int sx, sy;
    friend void PrintTo(const StartZoneCase& c, std::ostream* os) { *os << c.name; }
};

class StartZoneChoice : public testing::TestWithParam<StartZoneCase> {};

TEST_P(StartZoneChoice, CarriesTheExtentsFromCornerToCorner) {
    const StartZoneCase& c = GetParam();
    const Plan plan = plan_of(c.map);
    ASSERT_EQ(plan.ar[0].color, c.target);
    const StartZone& zone = plan.zone;
    EXPECT_EQ(zone.distance, c.distance);
    EXPECT_EQ(zone.sx, c.sx);
    EXPECT_EQ(zone.sy, c.sy);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartZoneChoice,
                         testing::Values(
                             // Extents 6,7 -> 6,9; then 6,9 -> 6,7; 6,7 -> 6,9; 6,9 -> 6,7.
                             StartZoneCase{"GreenSecondPairMirrorsTheColumnExtent",
                                           3,
                                           route_ranking_first(3, {{6, 5}, {6, 6}, {6, 7}}),
                                           {15, 8, 3, 10},
                                           9,
                                           9},
                             StartZoneCase{"AnchorPairTieKeepsTheEarlierCorner",
                                           5,
                                           route_ranking_first(5, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}),
                                           {5, 2, 2, 9},
                                           0,
                                           9},
                             StartZoneCase{"YellowNegatesTheColumnExtent",
                                           4,
                                           route_ranking_first(4, {{4, 4}, {4, 5}}),
                                           {9, 18, 18, 9},
                                           0,
                                           0},
                             StartZoneCase{"BlueNegatesTheColumnExtent",
                                           1,
                                           route_ranking_first(1, {{1, 1}, {2, 1}}),
                                           {3, 19, 18, 2},
                                           9,
                                           0},
                             StartZoneCase{"RedMirrorsTheRowExtent",
                                           2,
                                           route_ranking_first(2, {{8, 7}, {8, 8}}),
                                           {16, 9, 2, 9},
                                           9,
                                           9},
                             StartZoneCase{"LastCornerWinsWhenStrictlyNearer",
                                           4,
                                           route_ranking_first(4, {{1, 8}, {2, 8}}),
                                           {10, 12, 11, 9},
                                           9,
                                           0},
                             StartZoneCase{"NoTargetCellLeavesTheExtentsAtZero",
                                           0,
                                           route_with_cells(5, {}, 5),
                                           {0, 9, 18, 9},
                                           0,
                                           0},
                             StartZoneCase{"TargetZeroScansTheEmptyCells",
                                           0,
                                           route_with_cells(0, {{1, 1}}, 1),
                                           {2, 2, 2, 9},
                                           0,
                                           0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MakePlan, AbsentPairValueMakesTheEmptyRouteCellsTheTarget) {
    Grids grids;
    grids.map = route_with_cells(0, {{8, 8}}, 1);
    Plan plan = make_plan(grids);
    EXPECT_EQ(plan.ar[0], (col{0, 0}));
    EXPECT_EQ(plan.ar[7], (col{1, 63}));
    EXPECT_EQ(plan.zone.distance, (std::array<int, 4>{16, 9, 2, 9}));
    EXPECT_EQ(plan.zone.sx, 9);
    EXPECT_EQ(plan.zone.sy, 9);
}

struct PlanWarningCase {
    const char* name;
    std::vector<std::pair<int, int>> counts;  // route cells of each value
    std::vector<std::string> warnings;
    friend void PrintTo(const PlanWarningCase& c, std::ostream* os) { *os << c.name; }
};

class PlanWarnings : public testing::TestWithParam<PlanWarningCase> {};

TEST_P(PlanWarnings, NameEachRouteOutOfTheUsualForm) {
    Grids grids;
    grids.map = route_with_counts(GetParam().counts);
    EXPECT_EQ(plan_warnings(make_plan(grids)), GetParam().warnings);
}

const std::string kNoRoute =
    " has no route: the ranking shows it as color空0:0 and its instruction as "
    "抓取颜色为空的-2个去空0";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanWarnings,
    testing::Values(
        PlanWarningCase{"EveryRouteOfTwoCellsOrMore",
                        {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 50}},
                        {}},
        PlanWarningCase{"ValuesWithoutARoute",
                        {{1, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {9, 50}},
                        {"pair value 2 (red)" + kNoRoute, "pair value 8 (yellow)" + kNoRoute}},
        PlanWarningCase{"RouteOfOneCell",
                        {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 2}, {7, 2}, {8, 51}},
                        {"pair value 5 (blue) has a route of one cell: its instruction picks up "
                         "-1 blocks"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Reading -------------------------------------------------------------------

// n values "1" separated by blanks.
std::string ones(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "1 ";
    return s;
}

struct BadInputCase {
    const char* name;
    std::string text;
    std::string message;
    friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class BadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, NamesTheGridRowAndColumn) {
    Grids grids;
    EXPECT_EQ(read_grids(GetParam().text, grids), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        BadInputCase{"EmptyFile", "",
                     "empty: kolbeck did not write a result for this board (see its message)"},
        BadInputCase{"OnlyWhitespace", " \r\n\t\r\n",
                     "marked grid, row 1, column 1: value missing; the file ends after 0 of 192 "
                     "values"},
        BadInputCase{"EndsAfterTheMarkedGrid", ones(64),
                     "cover grid, row 1, column 1: value missing; the file ends after 64 of 192 "
                     "values"},
        BadInputCase{"OneValueShort", ones(191),
                     "route grid, row 8, column 8: value missing; the file ends after 191 of 192 "
                     "values"},
        BadInputCase{"EndOfTextByteEndsTheInput", ones(150) + "\x1a" + ones(42),
                     "route grid, row 3, column 7: value missing; the file ends after 150 of 192 "
                     "values"},
        BadInputCase{"NoSolutionLine", "No solution.\r\n",
                     "marked grid, row 1, column 1: expected a number, found \"No\""},
        BadInputCase{"LetterInTheCoverGrid", ones(69) + "x 1 1",
                     "cover grid, row 1, column 6: expected a number, found \"x\""},
        BadInputCase{"SignWithoutDigits", ones(130) + "- 5",
                     "route grid, row 1, column 3: expected a number, found \"-\""},
        BadInputCase{"GbkTextInTheRouteGrid", ones(191) + "\xbf\xd5",
                     "route grid, row 8, column 8: expected a number, found \"空\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadGrids, TakesTheFirst192ValuesInGridOrder) {
    std::string text = "\xef\xbb\xbf";  // a leading byte-order mark is skipped
    for (int i = 0; i < 3 * kCells; ++i) {
        text += i % 2 ? "+" : "0";  // "+1", "02", ... read as 1, 2, ...
        text += std::to_string(i);
        text += '\t';
    }
    text += "oops";  // nothing after the 192nd value is read
    Grids grids;
    ASSERT_EQ(read_grids(text, grids), "");
    EXPECT_EQ(grids.marked[0][1], 1);
    EXPECT_EQ(grids.marked[7][7], 63);
    EXPECT_EQ(grids.cover[0][0], 64);
    EXPECT_EQ(grids.map[2][3], 128 + 19);
    EXPECT_EQ(grids.map[7][7], 191);
}

}  // namespace
}  // namespace planner::stage3
