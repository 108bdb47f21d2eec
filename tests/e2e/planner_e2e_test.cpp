// The C library against the real programs on real files: for boards with a
// cover, without one, out of the usual form and refused, the library's files
// are the programs' bytes, its warnings and refusal their lines, and its JSON
// pickup's 最后结果.json.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "file_names.h"
#include "harness.h"
#include "planner.h"

namespace {

using planner::FileName;

const FileName kFiles[PLANNER_FILES] = {planner::kConnectionsFile, planner::kShortestFile,
                                        planner::kReportFile, planner::kPictureFile};

std::string output_of(const planner_plan& plan, int32_t file) {
    std::size_t length = 0;
    std::string out(1 << 16, '\0');
    const int status = file < 0 ? planner_json(&plan, out.data(), out.size(), &length)
                                : planner_file(&plan, file, out.data(), out.size(), &length);
    EXPECT_EQ(status, PLANNER_OK);
    EXPECT_LT(length, out.size());
    return out.substr(0, length);
}

// The board with a typo in its third value.
std::string with_typo(std::string board) {
    board[board.find('0')] = 'o';
    return board;
}

TEST(PlannerLibrary, FilesWarningsAndJsonAreThoseOfThePrograms) {
    const std::vector<std::string> boards{
        e2e::fixture(e2e::kExampleBoard),
        e2e::fixture("stage3/rows_board.txt"),
        e2e::fixture("stage1/blocked_start.txt"),
        e2e::fixture("odd/six_greens.txt"),
        e2e::fixture("odd/nine_in_a_row.txt"),
        e2e::fixture("odd/after_the_board.txt"),
        with_typo(e2e::fixture(e2e::kExampleBoard)),
        "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 0 99",
    };
    for (const std::string& board : boards) {
        SCOPED_TRACE(board);
        auto plan = std::make_unique<planner_plan>();
        ASSERT_EQ(planner_plan_text(board.data(), board.size(), PLANNER_ENGLISH, plan.get()),
                  PLANNER_OK);

        // The four programs one after another, each while the one before
        // succeeded; tavrin's, kolbeck's and dunmere's lines (planview repeats
        // dunmere's).
        e2e::Scratch alone;
        alone.write(planner::kInitialGridFile.utf8, board);
        std::string messages;
        for (const char* program : {"tavrin", "kolbeck", "dunmere", "planview"}) {
            const e2e::ProgramRun run = alone.run(program);
            const std::string name = program;
            if (name == "tavrin" || (name != "planview" && run.status == 0))
                messages += run.stderr_text;
            if (run.status != 0) break;
        }
        for (int file = 0; file < PLANNER_FILES; ++file)
            EXPECT_EQ(output_of(*plan, file), alone.read(kFiles[file].utf8).value_or(""))
                << kFiles[file].utf8;
        std::string lines;
        if (plan->outcome == PLANNER_REFUSED) {
            lines = std::string(plan->refusal) + "\n";
        } else {
            for (int i = 0; i < plan->warning_count; ++i)
                lines += std::string(plan->warnings[i]) + "\n";
        }
        EXPECT_EQ(lines, messages);

        e2e::Scratch folder;
        folder.write(planner::kInitialGridFile.utf8, board);
        folder.run("pickup");
        const std::string json = plan->outcome == PLANNER_REFUSED ? "" : output_of(*plan, -1);
        EXPECT_EQ(folder.read(planner::kPlanJsonFile.utf8), json);
    }
}

}  // namespace
