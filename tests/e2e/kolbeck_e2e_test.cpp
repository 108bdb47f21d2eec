// kolbeck run on real files: output bytes, messages and exit status, alone and
// after tavrin.
#include <gtest/gtest.h>

#include <string>

#include "file_names.h"
#include "harness.h"

namespace {

using planner::kConnectionsFile;
using planner::kInitialGridFile;
using planner::kShortestFile;

std::string stage2_fixture(const std::string& name) {
    return e2e::fixture("stage2/" + name);
}

TEST(Kolbeck, WorkedExampleByteForByte) {
    e2e::Scratch scratch;
    scratch.write(kConnectionsFile.utf8, stage2_fixture("example_connections.txt"));
    // A program that wrote over the old file without cutting it would leave x's after the new
    // text, and the comparison below would fail.
    scratch.write(kShortestFile.utf8, std::string(1000, 'x'));  // a longer earlier result
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), stage2_fixture("example_shortest.txt"));
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), stage2_fixture("example_connections.txt"))
        << "the input is kept";
}

TEST(Kolbeck, AfterTavrin) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    // An ASSERT, because kolbeck reads what tavrin writes here: if tavrin failed, the checks below
    // would say nothing about kolbeck.
    ASSERT_EQ(scratch.run("tavrin").status, 0);
    // These are the bytes the test above gives kolbeck directly, so both tests expect the same
    // result.
    EXPECT_EQ(scratch.read(kConnectionsFile.utf8), stage2_fixture("example_connections.txt"));
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(kShortestFile.utf8), stage2_fixture("example_shortest.txt"));
}

TEST(Kolbeck, AfterTavrinFoundNoCover) {
    e2e::Scratch scratch;
    scratch.write(kInitialGridFile.utf8, stage2_fixture("no_cover_board.txt"));
    // Finding no cover is no failure for tavrin: the status is 0 and the outcome stands in the
    // file, where kolbeck has to recognise it.
    ASSERT_EQ(scratch.run("tavrin").status, 0);
    ASSERT_EQ(scratch.read(kConnectionsFile.utf8), "No solution.\r\n");
    e2e::ProgramRun run = scratch.run("kolbeck");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text,
              "kolbeck: 所有块连接方式.txt: holds \"No solution.\": tavrin found no cover for "
              "this board, so there is nothing to shorten\n");
    // read gives nothing for a missing file, so this asks for a file that exists and is empty.
    EXPECT_EQ(scratch.read(kShortestFile.utf8), "");
}

}  // namespace
