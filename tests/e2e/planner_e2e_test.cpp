// The C library against the real programs on real files: for boards with a
// cover, without one, out of the usual form and refused, the library's files
// are the programs' bytes, its warnings and refusal their lines, and its JSON
// pickup's 最后结果.json.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "file_names.h"
#include "harness.h"
#include "planner.h"
#include "planner_result.h"

namespace {

using planner::FileName;

const FileName kFiles[PLANNER_FILES] = {planner::kConnectionsFile, planner::kShortestFile,
                                        planner::kReportFile, planner::kPictureFile};

// The JSON with a refusal's message emptied; a refusal's message is never empty.
std::string without_message(std::string json) {
    const std::string key = "{\"message\": \"";
    const std::size_t start = json.find(key);
    if (start == std::string::npos) return json;
    const std::size_t end = json.find("\", \"row\": ", start);
    EXPECT_GT(end, start + key.size()) << "a refusal without its message";
    return json.erase(start + key.size(), end - start - key.size());
}

// The programs that print lines, each with the label it puts before them.
const std::pair<std::string, std::string> kLabels[] = {{"tavrin", "tavrin: 输入最初格子1-8.txt: "},
                                                       {"kolbeck", "kolbeck: 所有块连接方式.txt: "},
                                                       {"dunmere", "dunmere: 最短连接方式.txt: "}};

// The programs' lines with "program: file: " taken out: the library's
// messages, on a text that no program read from a file.
std::string without_file_names(std::string text) {
    for (const auto& [program, label] : kLabels)
        for (std::size_t at; (at = text.find(label)) != std::string::npos;)
            text.erase(at, label.size());
    return text;
}

// A line of the library as the program it names prints it for the files.
std::string labelled(const char* program, const std::string& line) {
    for (const auto& [name, label] : kLabels)
        if (program && name == program) return label + line + "\n";
    return "(no program) " + line + "\n";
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
        const planner::test::OwnedResult result = planner::test::plan_text(board, PLANNER_ENGLISH);
        ASSERT_NE(result, nullptr);
        const planner_plan* plan = planner_result_plan(result.get());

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
            EXPECT_EQ(planner::test::file_of(result.get(), file),
                      alone.read(kFiles[file].utf8).value_or(""))
                << kFiles[file].utf8;
        // Each line as the program the library names for it prints it.
        std::string lines;
        if (plan->outcome == PLANNER_REFUSED) {
            lines = labelled("tavrin", plan->refusal);
        } else {
            for (int i = 0; i < plan->warning_count; ++i)
                lines +=
                    labelled(planner_result_warning_program(result.get(), i), plan->warnings[i]);
        }
        EXPECT_EQ(lines, messages);

        e2e::Scratch folder;
        folder.write(planner::kInitialGridFile.utf8, board);
        folder.run("pickup");
        // The library's lines name no file, as it read none; pickup's name its
        // file, and a refusal's words say file where the library's say text.
        EXPECT_EQ(without_message(
                      without_file_names(folder.read(planner::kPlanJsonFile.utf8).value_or(""))),
                  without_message(planner::test::json_of(result.get())));
    }
}

}  // namespace
