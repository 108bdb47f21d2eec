// The checks stages two and three make of their input: crafted files of the
// worked example, each giving its warning or refusal through the stage, and the
// checks against an independent model on random boards and their mutations.
#include "grid_checks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chain_files.h"
#include "covered_board.h"
#include "dunmere.h"
#include "fixture.h"
#include "grid_consistency.h"
#include "grid_text.h"
#include "kolbeck.h"
#include "planview.h"
#include "tavrin.h"

namespace planner {
namespace {

// The worked example's shortest-connections file, and its first two grids, the
// all-connections file, with one grid row or more replaced: line n (1-based,
// 1..8 the marked grid, 10..17 the cover, 19..26 the route grid) by its text.
struct Edit {
    int line;
    const char* row;
};

std::string edited(std::vector<Edit> edits, int lines) {
    std::string file = read_fixture("stage3/worked_shortest.txt");
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < file.size();) {
        // Every line of the fixture, the last included, must end in CR LF: without one, find
        // returns npos, and end + 2 wraps round to 1, so the loop would start over instead of
        // ending.
        const std::size_t end = file.find("\r\n", at);
        rows.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    for (const Edit& e : edits) rows[e.line - 1] = std::string(e.row) + " ";
    std::string out;
    // The index is unchecked, so the fixture must hold at least this many rows.
    for (int i = 0; i < lines; ++i) out += rows[i] + "\r\n";
    return out;
}

const char* const kOnes = "1 1 1 1 1 1 1 1";
const std::vector<Edit> kCoverOfOnes = {{10, kOnes}, {11, kOnes}, {12, kOnes}, {13, kOnes},
                                        {14, kOnes}, {15, kOnes}, {16, kOnes}, {17, kOnes}};

struct CraftedCase {
    const char* name;
    std::vector<Edit> edits;
    std::string kolbeck;  // kolbeck's warning; empty: none
    // Empty when the file gives neither a refusal nor a warning. After the "refused: " prefix the
    // text must equal the whole error, not just a part of it.
    std::string dunmere;  // dunmere's first message: "refused: ..." or its warning
};

class Crafted : public testing::TestWithParam<CraftedCase> {};

// Runs one edited file through stage two, cut to its two grids, and through both stage three
// programs in full. Those two share one expected message, so the report and the picture must judge
// a file alike.
TEST_P(Crafted, KolbeckWarnsDunmereAndPlanviewWarnOrRefuse) {
    const CraftedCase& c = GetParam();
    const StageOutput two = stage2::process(edited(c.edits, 17));
    // Stage two refuses none of these files, even those with a broken cover; it only warns.
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(two.warnings.empty() ? "" : two.warnings.front(), c.kolbeck);
    EXPECT_LE(two.warnings.size(), 1u);

    const std::string shortest = edited(c.edits, 26);
    // Both functions have the same type, so the braces deduce one function pointer. A pointer
    // carries no default arguments, which is why the language is passed explicitly below.
    for (auto process : {stage3::process, planview::process}) {
        const StageOutput three = process(shortest, Language::en);
        if (c.dunmere.starts_with("refused: ")) {
            EXPECT_EQ("refused: " + three.error, c.dunmere);
            // A refusal must leave no output behind, while a warning still comes with a full
            // result.
            EXPECT_EQ(three.bytes, "");
        } else {
            EXPECT_EQ(three.error, "");
            EXPECT_FALSE(three.bytes.empty());
            // Only the first warning is compared and their number is left open, unlike the limit
            // of one for stage two above.
            EXPECT_EQ(three.warnings.empty() ? "" : three.warnings.front(), c.dunmere);
        }
    }
}

const std::string kOutside =
    "; kolbeck never writes such a route, and a plan made from it would be wrong";

INSTANTIATE_TEST_SUITE_P(
    Cases, Crafted,
    testing::Values(
        CraftedCase{"Consistent", {}, "", ""},
        CraftedCase{"RouteCellInsideAnotherConnection",
                    {{19, "5 5 5 5 1 0 0 2"}},
                    "",
                    "refused: route grid, row 1, column 8: a route of 2 outside its connection, "
                    "where the cover grid holds 1" +
                        kOutside},
        CraftedCase{"RouteOnACoverZeroIsTheCoversFault",
                    {{11, "0 1 1 1 1 1 1 1"}, {20, "1 1 1 1 1 0 0 0"}},
                    "cover grid, row 2, column 1: 0 is no pair value; every cell lies on a "
                    "connection 1 to 8",
                    "cover grid, row 2, column 1: 0 is no pair value; every cell lies on a "
                    "connection 1 to 8"},
        CraftedCase{"RouteGridEqualToTheCover",
                    {{19, "5 5 5 5 1 1 1 1"},
                     {20, "1 1 1 1 1 1 1 1"},
                     {21, "1 1 7 7 7 7 7 7"},
                     {22, "8 8 8 8 7 3 3 7"},
                     {23, "8 8 8 8 7 7 7 7"},
                     {24, "8 8 8 8 6 6 6 6"},
                     {25, "8 8 6 6 6 6 6 6"}},
                    "",
                    "route grid, row 1, column 5: the route of 1 has 14 cells, a shortest route "
                    "inside its connection 6"},
        CraftedCase{"ZeroInTheCover",
                    {{11, "0 1 1 1 1 1 1 1"}},
                    "cover grid, row 2, column 1: 0 is no pair value; every cell lies on a "
                    "connection 1 to 8",
                    "cover grid, row 2, column 1: 0 is no pair value; every cell lies on a "
                    "connection 1 to 8"},
        CraftedCase{"NineInTheMarkedGrid",
                    {{1, "5 9 0 5 1 0 0 0"}},
                    "marked grid, row 1, column 2: 9 is no pair value; a block holds 1 to 8",
                    "marked grid, row 1, column 2: 9 is no pair value; a block holds 1 to 8"},
        CraftedCase{"NegativeInTheMarkedGrid",
                    {{2, "0 0 0 0 0 0 0 -1"}},
                    "marked grid, row 2, column 8: -1 is no pair value; a block holds 1 to 8",
                    "marked grid, row 2, column 8: -1 is no pair value; a block holds 1 to 8"},
        CraftedCase{"RedBlocksUnderThree",
                    {{17, "4 4 4 4 4 4 3 3"}},
                    "cover grid, row 8, column 7: connection 3 over a block of pair value 2",
                    "cover grid, row 8, column 7: connection 3 over a block of pair value 2"},
        CraftedCase{"CoverOfAllOnes", kCoverOfOnes,
                    "cover grid, row 1, column 1: connection 1 over a block of pair value 5",
                    "cover grid, row 1, column 1: connection 1 over a block of pair value 5"},
        CraftedCase{"PairOnAThirdBlock",
                    {{2, "5 0 0 0 0 0 0 0"}},
                    "marked grid, row 2, column 1: pair value 5 on a third block; a pair has two",
                    "marked grid, row 2, column 1: pair value 5 on a third block; a pair has two"},
        CraftedCase{"PairOnOneBlock",
                    {{1, "5 0 0 0 1 0 0 0"}},
                    "marked grid, row 1, column 1: pair value 5 on one block only; a pair has two",
                    "marked grid, row 1, column 1: pair value 5 on one block only; a pair has two"},
        CraftedCase{"PairOnNoBlock",
                    {{1, "0 0 0 0 1 0 0 0"}},
                    "marked grid: no block holds pair value 5",
                    "marked grid: no block holds pair value 5"},
        CraftedCase{"ConnectionCutInTwo",
                    {{15, "7 8 8 8 6 6 6 6"}},
                    "cover grid, row 6, column 1: this cell of connection 7 is cut off from its "
                    "blocks",
                    "cover grid, row 6, column 1: this cell of connection 7 is cut off from its "
                    "blocks"},
        CraftedCase{"RouteMissesItsBlock",
                    {{25, "0 8 6 6 6 6 6 0"}},
                    "",
                    "route grid, row 7, column 8: the route of 6 does not reach its block here"},
        CraftedCase{"RouteCutInTwo",
                    {{25, "0 8 6 6 0 6 6 6"}},
                    "",
                    "route grid, row 7, column 6: this cell of the route of 6 is cut off from "
                    "its blocks"},
        CraftedCase{"RouteLongerThanShortest",
                    {{24, "0 8 8 8 6 6 6 6"}, {25, "0 8 6 6 6 0 0 6"}},
                    "",
                    "route grid, row 7, column 3: the route of 6 has 8 cells, a shortest route "
                    "inside its connection 6"},
        CraftedCase{"RouteOfOneCellLeftToThePlanWarning",
                    {{22, "0 0 0 8 7 3 0 0"}},
                    "",
                    "pair value 3 (green) has a route of one cell: its instruction picks up -1 "
                    "blocks"}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeats the edits of two cases above, one refused and one warned about, so that only the
// language differs.
TEST(CraftedInChinese, RefusalAndWarningAreInTheUsersLanguage) {
    EXPECT_EQ(stage3::process(edited({{19, "5 5 5 5 1 0 0 2"}}, 26), Language::zh).error,
              "路线图第 1 行第 8 列：2 的路线在它的连接之外（铺满图此处为 1）；kolbeck "
              "不会写出这样的路线，由它得出的方案是错的");
    // Comparing the whole vector also proves that there is exactly one warning.
    EXPECT_EQ(stage2::process(edited({{1, "5 9 0 5 1 0 0 0"}}, 17), Language::zh).warnings,
              std::vector<std::string>{"标记图第 1 行第 2 列：9 不是配对值；方块的值为 1 到 8"});
}

// --- Against the independent model -------------------------------------------------

// The grids tavrin and kolbeck write for a random board with a full cover.
struct Chain {
    Grid marked, cover, route;
};

// The pointers lead into the chain passed in, so writing through them changes it, and they are
// valid only as long as it lives. The order is that of the file: marked, cover, route.
std::array<Grid*, 3> grids_of(Chain& c) {
    return {&c.marked, &c.cover, &c.route};
}

// Makes a board, solves it with stage one, reads the result back and shortens its connections.
// Returns false, with out untouched, when stage one fails or finds no solution or its bytes cannot
// be read; callers then skip the board.
bool chain_of(Random& random, Chain& out) {
    std::string board;
    append_grid_text(board, covered_board(random));
    const StageOutput one = stage1::process(board);
    if (!one.error.empty() || is_no_solution(one.bytes)) return false;
    stage2::Connections c;
    // An empty string from read_connections means success; any text is its error.
    if (!stage2::read_connections(one.bytes, c).empty()) return false;
    out = {c.marked.cells, c.map.cells, stage2::shorten(c).path.cells};
    return true;
}

// The fixed seed makes every run see the same boards. One generator serves the whole loop, so each
// board depends on the draws made before it.
TEST(AgainstTheModel, WhatTavrinAndKolbeckWriteIsConsistent) {
    Random random(29);
    for (int board = 0; board < 200; ++board) {
        Chain c;
        if (!chain_of(random, c)) continue;
        EXPECT_EQ(check_cover({c.marked}, {c.cover}, Language::en).warning, "");
        const GridCheck found = check_routes({c.marked}, {c.cover}, {c.route}, Language::en);
        // Joining the two texts checks both at once: the sum is empty only if there is neither a
        // refusal nor a warning.
        EXPECT_EQ(found.refusal + found.warning, "");
    }
}

// Damages consistent grids at random and requires the checks and the independent model to agree on
// each result, whether it is still consistent or not.
TEST(AgainstTheModel, SameVerdictOnEveryMutation) {
    Random random(2029);
    for (int board = 0; board < 200; ++board) {
        Chain c;
        if (!chain_of(random, c)) continue;
        for (int edit = 0; edit < 50; ++edit) {
            // A fresh copy for each round keeps the damage to at most three cells; edits made on c
            // itself would pile up over the 50 rounds.
            Chain m = c;
            for (int changes = 1 + random.below(3); changes > 0; --changes) {
                Grid& g = *grids_of(m)[random.below(3)];
                // The values run from -1 to 9, so they include 0 and one value beyond the pair
                // values on either side. A draw may repeat a cell or the value already there, so
                // some mutations change nothing.
                g[random.below(kRows)][random.below(kCols)] = random.below(11) - 1;
            }
            std::string grids;
            for (const Grid* g : grids_of(m)) append_grid_text(grids, *g);
            // Prints the three mutated grids with any failure below, since the seed alone would
            // not show which mutation caused it.
            SCOPED_TRACE(grids);
            // The two-grid form covers what stage two can see, the three-grid form adds the route
            // grid of stage three.
            EXPECT_EQ(check::checks_agree(m.marked, m.cover), "");
            EXPECT_EQ(check::checks_agree(m.marked, m.cover, m.route), "");
        }
    }
}

// What kolbeck writes is never refused, whatever its input: on an
// inconsistent cover the route grid is not checked.
TEST(AgainstTheModel, KolbecksOutputIsNeverRefused) {
    Random random(4029);
    for (int board = 0; board < 200; ++board) {
        Chain c;
        if (!chain_of(random, c)) continue;
        for (int edit = 0; edit < 50; ++edit) {
            stage2::Connections input{{c.marked}, {c.cover}};
            for (int changes = 1 + random.below(3); changes > 0; --changes) {
                // Only the two grids that stage two takes as input are damaged. The route is
                // computed from them afterwards, so it belongs to the damaged cover and not to the
                // original one.
                Grid& g = random.below(2) == 0 ? input.marked.cells : input.map.cells;
                g[random.below(kRows)][random.below(kCols)] = random.below(10);
            }
            const RouteGrid route = stage2::shorten(input).path;
            // Warnings are not looked at, because the damaged input may well earn one; only a
            // refusal would break the rule.
            EXPECT_EQ(check_routes(input.marked, input.map, route, Language::en).refusal, "");
        }
    }
}

}  // namespace
}  // namespace planner
