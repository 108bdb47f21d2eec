// dunmere on real files: alone on a shortest-connections file, at the end of
// the whole chain from an initial grid, and on bad input.
#include <gtest/gtest.h>

#include <string>

#include "../stage3/from_gbk.h"
#include "file_names.h"
#include "harness.h"

namespace {

using planner::kConnectionsFile;
using planner::kInitialGridFile;
using planner::kReportFile;
using planner::kShortestFile;
using test_text::from_gbk;

std::string stage3_fixture(const std::string& name) {
    return e2e::fixture("stage3/" + name);
}

void expect_clean_run(const e2e::Scratch& dir, const std::string& program) {
    e2e::ProgramRun run = dir.run(program);
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.stderr_text, "") << program;
}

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

}  // namespace
