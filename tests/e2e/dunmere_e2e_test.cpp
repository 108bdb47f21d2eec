// dunmere on real files: alone on a shortest-connections file, at the end of
// the whole chain from an initial grid, and on bad input.
#include <gtest/gtest.h>

#include <string>

#include "../stage3/from_gbk.h"
#include "file_names.h"
#include "harness.h"

namespace {

using e2e::expect_clean_run;
using e2e::stage3_fixture;
using planner::kConnectionsFile;
using planner::kInitialGridFile;
using planner::kPictureFile;
using planner::kReportFile;
using planner::kShortestFile;
using test_text::from_gbk;

// Every board has its initial grid and three fixtures:
// <board>_shortest.txt (stage two's file) and <board>_report.txt (the report,
// GBK), with <board>_report.utf8.txt the same report as readable text.
struct BoardCase {
    const char* name;
    const char* initial_grid;  // tests/fixtures/<initial_grid>
};

class Board : public testing::TestWithParam<BoardCase> {
  protected:
    std::string file(const char* kind) const {
        return stage3_fixture(GetParam().name + std::string(kind));
    }

    void expect_report(const e2e::Scratch& dir) const {
        auto report = dir.read(kReportFile.utf8);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(*report, file("_report.txt"));
        EXPECT_EQ(from_gbk(*report), file("_report.utf8.txt"));
    }
};

TEST_P(Board, WholeChainFromInitialGridToReport) {
    e2e::Scratch dir;
    dir.write(kInitialGridFile.utf8, e2e::fixture(GetParam().initial_grid));
    expect_clean_run(dir, "tavrin");
    ASSERT_TRUE(dir.read(kConnectionsFile.utf8).has_value());
    expect_clean_run(dir, "kolbeck");
    EXPECT_EQ(dir.read(kShortestFile.utf8), file("_shortest.txt"));
    expect_clean_run(dir, "dunmere");
    expect_report(dir);
}

TEST_P(Board, ReportFromShortestConnectionsFile) {
    e2e::Scratch dir;
    dir.write(kShortestFile.utf8, file("_shortest.txt"));
    dir.write(kReportFile.utf8, "an earlier report");
    expect_clean_run(dir, "dunmere");
    expect_report(dir);
}

INSTANTIATE_TEST_SUITE_P(Examples, Board,
                         testing::Values(BoardCase{"worked", e2e::kExampleBoard},
                                         BoardCase{"rows", "stage3/rows_board.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dunmere, CodesWithoutColourNameAreEchoedWithTheEmptyName) {
    std::string input = stage3_fixture("worked_shortest.txt");
    input.replace(0, 1, "12");  // the marked grid's first cell
    e2e::Scratch dir;
    dir.write(kShortestFile.utf8, input);
    e2e::ProgramRun run = dir.run("dunmere");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "dunmere: " + std::string(kShortestFile.utf8) +
                                   ": warning: marked grid, row 1, column 1: 12 is no pair value; "
                                   "a block holds 1 to 8\n");
    auto report = dir.read(kReportFile.utf8);
    ASSERT_TRUE(report.has_value());
    const std::string start = "原始图：\r\n12 空0 空0 蓝5 蓝1 ";
    EXPECT_EQ(from_gbk(*report).substr(0, start.size()), start);
}

// A shortest-connections file kolbeck could not have written, as a user might
// edit one: a route cell put inside another connection is refused, so that no
// wrong plan is written; a route that is not shortest is warned of.
struct DamagedCase {
    const char* name;
    const char* row;  // the route grid's first row, in place of "5 5 5 5 1 0 0 0 "
    int status;
    std::string message;  // after "<program>: <file>: "
};

class Damaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(Damaged, RefusedOrWarnedOfByDunmereAndPlanview) {
    std::string input = stage3_fixture("worked_shortest.txt");
    const std::string first_route_row = "5 5 5 5 1 0 0 0 \r\n0 1 1 1 1 0 0 0 ";
    input.replace(input.find(first_route_row), 16, GetParam().row);
    for (const auto& [program, output] :
         {std::pair{"dunmere", kReportFile.utf8}, std::pair{"planview", kPictureFile.utf8}}) {
        e2e::Scratch dir;
        dir.write(kShortestFile.utf8, input);
        dir.write(output, "an earlier board's result");
        const e2e::ProgramRun run = dir.run(program);
        EXPECT_EQ(run.status, GetParam().status) << program;
        EXPECT_EQ(run.stderr_text, std::string(program) + ": " + kShortestFile.utf8 + ": " +
                                       GetParam().message + "\n");
        if (GetParam().status != 0) {
            EXPECT_EQ(dir.read(output), "") << program;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Damaged,
    testing::Values(DamagedCase{"RouteInsideAnotherConnection", "5 5 5 5 1 0 0 2 ", 1,
                                "route grid, row 1, column 8: a route of 2 outside its "
                                "connection, where the cover grid holds 1; kolbeck never writes "
                                "such a route, and a plan made from it would be wrong"},
                    DamagedCase{"RouteLongerThanShortest", "5 5 5 5 1 1 0 0 ", 0,
                                "warning: route grid, row 1, column 5: the route of 1 has 7 "
                                "cells, a shortest route inside its connection 6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
