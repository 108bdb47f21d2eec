// The chain in one process against the programs' own fixtures, and the plan
// data it keeps beside the files.
#include "chain.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "corpus.h"
#include "dunmere.h"
#include "fixture.h"
#include "grid_text.h"
#include "kolbeck.h"
#include "plan.h"
#include "plan_check.h"
#include "plan_json.h"
#include "planner_result.h"
#include "planview.h"
#include "stage_main.h"
#include "tavrin.h"

namespace planner::chain {
namespace {

std::array<int, kCells> cells_of(const Grid& g) {
    std::array<int, kCells> cells{};
    // Row by row: index 17 is row 2, column 1 when a row has eight cells.
    for (int i = 0; i < kCells; ++i) cells[i] = g[i / kCols][i % kCols];
    return cells;
}

// The grid text of the values in a text, as a list of cell codes is read.
std::string grid_text(const std::string& values) {
    Grid g{};
    std::istringstream in(values);
    for (int i = 0; i < kCells && in >> g[i / kCols][i % kCols]; ++i) {
    }
    std::string text;
    append_grid_text(text, g);
    return text;
}

// The files of the stages run one after another on their bytes, as the programs run.
Files stages_alone(std::string_view board) {
    Files f;
    f.connections = process_input(board, stage1::process, Language::en).bytes;
    // With no cover the later stages aren't run and their files stay empty, which is what the
    // chain's files are compared with.
    if (f.connections == "No solution.\r\n") return f;
    f.shortest = stage2::process(f.connections).bytes;
    f.report = stage3::process(f.shortest).bytes;
    f.picture = planview::process(f.shortest).bytes;
    return f;
}

// The plan of a board agrees with itself, as the library's checks see it in
// the struct that holds the run.
void expect_consistent(std::string_view board) {
    const test::OwnedResult result = test::plan_text(board, PLANNER_ENGLISH);
    ASSERT_NE(result, nullptr);
    const planner_plan* plan = planner_result_plan(result.get());
    ASSERT_EQ(plan->outcome, PLANNER_PLAN);
    EXPECT_EQ(check::plan_consistency(*plan), "");
}

TEST(Chain, WorkedExampleGivesTheProgramsFilesAndItsPlan) {
    const Result run = plan_board(read_fixture(kExampleBoard), Language::en);
    ASSERT_EQ(run.outcome, Outcome::plan);
    EXPECT_EQ(run.files.connections, read_fixture("stage1/worked_first_cover.expected"));
    EXPECT_EQ(run.files.shortest, read_fixture("stage3/worked_shortest.txt"));
    EXPECT_EQ(run.files.report, read_fixture("stage3/worked_report.txt"));
    EXPECT_EQ(run.files.picture, read_fixture("stage3/worked_picture.svg"));
    EXPECT_TRUE(run.warnings.empty());
    EXPECT_EQ(run.start_zone.row, 9);
    EXPECT_EQ(run.start_zone.col, 9);
    EXPECT_EQ(run.instructions[0].utf8, "抓取颜色为红的0个去红2");
    EXPECT_EQ(run.instructions[0].english, "pick up 0 red blocks, go to red 2");
    EXPECT_EQ(run.instructions[0].gbk,
              "\xd7\xa5\xc8\xa1\xd1\xd5\xc9\xab\xce\xaa\xba\xec\xb5\xc4"
              "0\xb8\xf6\xc8\xa5\xba\xec"
              "2");
    expect_consistent(read_fixture(kExampleBoard));
    EXPECT_EQ(to_json(run), read_fixture("library/worked_plan.json"));
}

TEST(Chain, GeneratedBoardsGiveTheStagesFilesAndConsistentPlans) {
    for (corpus::Kind kind : corpus::kKinds) {
        for (int index = 0; index < 40; ++index) {
            const Grid board = corpus::board(kind, index);
            SCOPED_TRACE(std::string(corpus::kind_name(kind)) + " " + std::to_string(index));
            const Result run = plan_board(cells_of(board), Language::en);
            std::string text;
            for (const auto& row : board) {
                for (int v : row) text += std::to_string(v) + ' ';
                text += "\r\n";
            }
            const Files alone = stages_alone(text);
            EXPECT_EQ(run.files.connections, alone.connections);
            EXPECT_EQ(run.files.shortest, alone.shortest);
            EXPECT_EQ(run.files.report, alone.report);
            EXPECT_EQ(run.files.picture, alone.picture);
            EXPECT_EQ(run.board, InitialGrid{board});
            if (run.outcome == Outcome::plan) expect_consistent(text);
        }
    }
}

TEST(Chain, RefusalsNameTheCellTavrinNames) {
    struct Case {
        std::string board;
        // Counts from 0, unlike the message. The 12 is the 18th number, at index 17, so it is
        // Cell{2, 1} and is reported as row 3, column 2. It is empty when the fault belongs to no
        // single cell, as with too few numbers.
        std::optional<Cell> cell;
        // The full line where it is spelled out; when empty, the line is compared only with what
        // stage one says.
        std::string line;
    };
    const Case cases[] = {
        {"1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 0 12", Cell{2, 1},
         "tavrin: 输入最初格子1-8.txt: row 3, column 2: 12 is 2 digits run together; the numbers "
         "must be separated by spaces or line ends"},
        {"1 1 1 x", Cell{0, 3}, ""},
        {"1 1 1 1 2 2 2 2 3 3 3 3 4 4 4", std::nullopt, ""},
        {"\xff\xfe"
         "1\0 \0",
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Result run = plan_board(c.board, Language::en);
        ASSERT_EQ(run.outcome, Outcome::refused);
        EXPECT_EQ(run.refusal.cell, c.cell);
        std::string tavrin_says = process_input(c.board, stage1::process, Language::en).error;
        // The error from process_input lacks the program and file name, so they are put in front
        // here.
        EXPECT_EQ(run.refusal.line, "tavrin: 输入最初格子1-8.txt: " + tavrin_says);
        if (!c.line.empty()) {
            EXPECT_EQ(run.refusal.line, c.line);
        }
        EXPECT_EQ(run.files.connections, "");
    }
}

// A board with no file read names none, and with the cells set given names
// a colour's fifth block as the one set last; printed for the files, the run
// is the one on the file, as pickup writes its JSON.
TEST(Chain, MessagesOfEachSourceAndTheSameRunPrintedForTheFiles) {
    const std::string fifth_green =  // the example board with a green added at row 1, column 2
        "1 3 0 1 1 0 0 0\n0 0 0 0 0 0 0 0\n0 1 3 0 0 0 0 0\n0 0 0 4 3 3 3 0\n"
        "0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n0 4 2 0 0 0 0 2\n4 0 0 0 0 4 2 2\n";
    const std::string short_red = "1 1 1 1 2 2 2 3 3 3 3 4 4 4 4";
    const std::string six_greens = read_fixture("odd/six_greens.txt");  // kolbeck warns too
    struct Case {
        std::string text;
        Source kind;
        std::vector<Cell> placed;
        std::string line;  // the start of the first warning, or of the refusal
    };
    const std::vector<Case> cases{
        {fifth_green,
         Source::file,
         {},
         "tavrin: 输入最初格子1-8.txt: warning: row 4, column 7: a fifth block"},
        {fifth_green, Source::cells, {}, "warning: row 4, column 7: a fifth block"},
        {fifth_green, Source::cells, {{0, 1}, {2, 2}}, "warning: row 1, column 2: a fifth block"},
        {fifth_green, Source::paste, {}, "warning: row 4, column 7: a fifth block"},
        {short_red,
         Source::text,
         {},
         "the text ends after 15 of the 64 values of a board, and colour 2 (red) has 3 blocks"},
        {short_red, Source::cells, {}, "colour 2 (red) has 3 blocks (at row 1, column 5;"},
        {six_greens, Source::text, {}, "warning: row 4, column 5: a fifth block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const BoardSource source{c.kind, kInitialGridFile.utf8, c.placed};
        const std::string text = c.kind == Source::cells ? grid_text(c.text) : c.text;
        const Result run = plan_board(text, Language::en, source);
        const std::string& line =
            run.outcome == Outcome::refused ? run.refusal.line : run.warnings.at(0).line;
        EXPECT_TRUE(line.starts_with(c.line)) << line;
        EXPECT_EQ(to_json(as_printed_for_files(run, text)),
                  to_json(plan_board(text, Language::en)));
    }
}

TEST(Chain, NoCoverKeepsTheBoardAndOnlyTavrinsFile) {
    // Sixteen numbers are enough for a board to be read, while the fifteen in the test above are
    // refused. The result must therefore be no_cover and not a refusal.
    const Result run = plan_board("1 2 1 2 1 2 1 2 3 4 3 4 3 4 3 4", Language::zh);
    EXPECT_EQ(run.outcome, Outcome::no_cover);
    EXPECT_EQ(run.files.connections, "No solution.\r\n");
    EXPECT_EQ(run.files.report, "");
    // Stops before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(run.board);
    EXPECT_EQ((*run.board)[0][0], 1);
}

// The table of the chain's files says which files each outcome writes, and
// its names are the JSON's: a run holds bytes in exactly those files.
TEST(Chain, FilesWrittenAndOutcomeNamesAreTheTables) {
    struct Case {
        const char* name;
        std::string board;
        Outcome outcome;
        const char* json_name;
    };
    const Case cases[] = {
        {"a plan", read_fixture(kExampleBoard), Outcome::plan, "plan"},
        {"no cover", grid_text("1 2 1 2 1 2 1 2 3 4 3 4 3 4 3 4"), Outcome::no_cover, "no_cover"},
        {"refused", "1 1 1 x", Outcome::refused, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result run = plan_board(c.board, Language::en);
        ASSERT_EQ(run.outcome, c.outcome);
        EXPECT_NE(to_json(run).find(std::string("\"outcome\": \"") + c.json_name + "\""),
                  std::string::npos);
        for (const ChainFile& file : kChainFiles) {
            if (!file.bytes) continue;
            EXPECT_EQ(is_written(file, run.outcome), !(run.files.*file.bytes).empty())
                << file.name.utf8;
        }
    }
}

}  // namespace
}  // namespace planner::chain
