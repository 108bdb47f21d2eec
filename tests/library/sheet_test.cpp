// The printable sheet against the plan data it is built from.
#include "sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corpus.h"
#include "fixture.h"
#include "plan_words.h"
#include "stage_main.h"
#include "tavrin.h"

namespace planner {
namespace {

using chain::Outcome;
using chain::Result;

// The text of every row of the steps' table, tags left out: what a reader sees
// in it when both languages show.
std::vector<std::string> step_rows(const std::string& sheet) {
    std::vector<std::string> rows;
    const std::size_t body = sheet.find("<tbody>");
    for (std::size_t at = sheet.find("<tr>", body); at != std::string::npos;
         at = sheet.find("<tr>", at + 1)) {
        const std::size_t end = sheet.find("</tr>", at);
        std::string text;
        bool in_tag = false;
        for (std::size_t i = at; i < end; ++i) {
            if (sheet[i] == '<' || sheet[i] == '>') {
                in_tag = sheet[i] == '<';
                if (!in_tag && !text.empty() && text.back() != ' ') text += ' ';
            } else if (!in_tag) {
                text += sheet[i];
            }
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        rows.push_back(text);
    }
    return rows;
}

// A cell as the sheet writes it, (row,column) from 1; built in steps, since
// GCC 12 warns on a + chain of it.
std::string cell_text(const Cell& c) {
    std::string text = "(";
    text += std::to_string(c.row + 1);
    text += ',';
    text += std::to_string(c.col + 1);
    text += ')';
    return text;
}

// The row a step of the plan should read as: its rank, its connection's value,
// the report's words, the English, the two ends and the route in its order.
std::string expected_row(const Result& run, int k) {
    const chain::Instruction& step = run.instructions[k];
    const chain::Connection& to = run.connections[step.value - 1];
    std::string row = std::to_string(k + 1);
    for (const std::string& part : {std::to_string(step.value), step.utf8, step.english,
                                    cell_text(to.first), std::string("→"), cell_text(to.last)}) {
        row += ' ';
        row += part;
    }
    for (const Cell& c : to.route) {
        row += ' ';
        row += cell_text(c);
    }
    return row;
}

TEST(Sheet, WorkedExampleAsPickupWritesIt) {
    const std::string board = read_fixture(kExampleBoard);
    const std::string english = plan_sheet(chain::plan_board(board, Language::en));
    EXPECT_EQ(english, read_fixture("library/worked_sheet.html"));
    // Both languages are in the one file; the language only chooses which shows first.
    std::string chinese = english;
    chinese.replace(chinese.find("<html lang=\"en\">"), 16, "<html lang=\"zh\">");
    EXPECT_EQ(plan_sheet(chain::plan_board(board, Language::zh)), chinese);
}

// On generated boards (and the worked example) the sheet holds the picture as
// planview writes it, loads nothing from anywhere, ends every line in CR LF,
// and shows every step's data in rank order.
TEST(Sheet, HoldsThePictureAndEveryStepAndLoadsNothing) {
    std::vector<Result> runs{chain::plan_board(read_fixture(kExampleBoard), Language::en)};
    for (int index = 0; index < 40; ++index) {
        std::array<int, kCells> cells{};
        const Grid board = corpus::board(corpus::Kind::covered, index);
        for (int i = 0; i < kCells; ++i) cells[i] = board[i / kCols][i % kCols];
        runs.push_back(chain::plan_board(cells, Language::en));
    }
    for (std::size_t n = 0; n < runs.size(); ++n) {
        SCOPED_TRACE("run " + std::to_string(n));
        const Result& run = runs[n];
        ASSERT_EQ(run.outcome, Outcome::plan);
        const std::string sheet = plan_sheet(run);
        const std::string& picture = run.files.picture;
        EXPECT_NE(sheet.find("<figure class=\"plan\">" + picture.substr(picture.find("<svg")) +
                             "</figure>"),
                  std::string::npos);
        for (const char* loads : {"src=", "href=", "url(", "@import", "<link", "https:"})
            EXPECT_EQ(sheet.find(loads), std::string::npos) << loads;
        // The one address in it is the SVG namespace, a name that is never fetched.
        EXPECT_EQ(sheet.find("http:"), sheet.find("http://www.w3.org/2000/svg\""));
        EXPECT_EQ(sheet.find("http:", sheet.find("http:") + 1), std::string::npos);
        for (std::size_t at = sheet.find('\n'); at != std::string::npos;
             at = sheet.find('\n', at + 1))
            ASSERT_EQ(sheet[at - 1], '\r') << "a line end without CR at byte " << at;
        const std::vector<std::string> rows = step_rows(sheet);
        ASSERT_EQ(rows.size(), std::size_t{kPairValues});
        for (int k = 0; k < kPairValues; ++k) EXPECT_EQ(rows[k], expected_row(run, k));
    }
}

// A board with six greens leaves pair value 3 without a route: its step is the
// empty record of the ranking, with no connection to name.
TEST(Sheet, EmptyRecordOfTheRankingSaysSo) {
    const Result run = chain::plan_board(read_fixture("odd/six_greens.txt"), Language::en);
    ASSERT_EQ(run.outcome, Outcome::plan);
    ASSERT_EQ(run.instructions[0].value, 0);
    const std::vector<std::string> rows = step_rows(plan_sheet(run));
    ASSERT_EQ(rows.size(), std::size_t{kPairValues});
    EXPECT_EQ(rows[0],
              "1 抓取颜色为空的-2个去空0 pick up -2 empty blocks, go to empty 0 "
              "空记录：有一条连接没有路线 an empty record: a connection without a route");
    for (int k = 1; k < kPairValues; ++k) EXPECT_EQ(rows[k], expected_row(run, k));
}

// Each corner of the ring named where the sheet says the pick-up starts, with
// the cell on the board diagonally inside it.
TEST(Sheet, StartZoneNamesItsCorner) {
    struct Case {
        chain::Position zone;
        const char* zh;
        const char* en;
    };
    const Case cases[] = {
        {{0, 0},
         "在棋盘左上角外，格子（第 1 行第 1 列）",
         "the board's top left, diagonally beyond the cell at row 1, column 1"},
        {{0, 9},
         "在棋盘右上角外，格子（第 1 行第 8 列）",
         "the board's top right, diagonally beyond the cell at row 1, column 8"},
        {{9, 9},
         "在棋盘右下角外，格子（第 8 行第 8 列）",
         "the board's bottom right, diagonally beyond the cell at row 8, column 8"},
        {{9, 0},
         "在棋盘左下角外，格子（第 8 行第 1 列）",
         "the board's bottom left, diagonally beyond the cell at row 8, column 1"},
    };
    Result run = chain::plan_board(read_fixture(kExampleBoard), Language::en);
    ASSERT_EQ(run.outcome, Outcome::plan);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.en);
        run.start_zone = c.zone;
        const std::string sheet = plan_sheet(run);
        EXPECT_NE(sheet.find(c.zh), std::string::npos);
        EXPECT_NE(sheet.find(c.en), std::string::npos);
    }
}

TEST(Sheet, NothingForARunWithoutAPlan) {
    EXPECT_EQ(plan_sheet(chain::plan_board(read_fixture("stage1/blocked_start.txt"), Language::en)),
              "");
    EXPECT_EQ(plan_sheet(chain::plan_board("1 2 x", Language::en)), "");
    const std::string board = read_fixture(kExampleBoard);
    EXPECT_EQ(no_plan_sheet(chain::plan_board(board, Language::en), board), "");
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The example board with the value at reading position i (0..63) written as value.
std::string example_with(int i, const std::string& value) {
    std::string board = read_fixture(kExampleBoard);
    std::size_t at = board.find_first_not_of(" \r\n");
    for (int n = 0; n < i; ++n)
        at = board.find_first_not_of(" \r\n", board.find_first_of(" \r\n", at));
    return board.replace(at, board.find_first_of(" \r\n", at) - at, value);
}

// A board without a plan: its sheet says what happened in both languages, in
// tavrin's words where tavrin has any, counts each colour's blocks, and draws
// the board as read with the cells at fault framed.
struct NoPlanCase {
    const char* what;
    std::string board;
    Outcome outcome;
    std::vector<std::string> says;  // in the sheet as they stand, in this order
    std::vector<std::string> wrong_counts;
    int frames;
};

TEST(Sheet, BoardWithoutAPlanSaysWhyAndFramesTheCellsAtFault) {
    // A row of nine values: the last red falls past the 64th value.
    std::string nine_in_a_row = read_fixture(kExampleBoard);
    nine_in_a_row.insert(nine_in_a_row.find('\n') + 1, "0 ");
    const NoPlanCase cases[] = {
        {"no cover",
         read_fixture("stage1/blocked_start.txt"),
         Outcome::no_cover,
         {"无解：", "No solution:", "没有一种配对能让连接铺满全部 64 格。",
          "no way of pairing the blocks lets the connections fill all 64 cells."},
         {},
         0},
        {"no cover after warnings of values that are no colour",
         read_fixture("fuzz/stage1/two_fives.txt"),
         Outcome::no_cover,
         {"No solution:", "Found when reading the board (this may be why):"},
         {},
         2},
        // Every blue framed: nothing tells which of the five is the one too many.
        {"a fifth blue", example_with(1, "1"), Outcome::no_cover, {"No solution:"}, {"blue 5"}, 5},
        {"a colour short",
         example_with(0, "0"),
         Outcome::refused,
         {"The board was not accepted, so there is no plan:"},
         {"blue 3"},
         0},
        {"a value past the 64th", nine_in_a_row, Outcome::refused, {"not accepted"}, {"red 3"}, 0},
        {"no number at a cell", example_with(9, "x"), Outcome::refused, {"not accepted"}, {}, 1},
        {"text that HTML would read as a tag",
         example_with(3, "<b>"),
         Outcome::refused,
         {"&lt;b&gt;"},
         {},
         1},
    };
    for (const NoPlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Result run = chain::plan_board(c.board, Language::zh);
        ASSERT_EQ(run.outcome, c.outcome);
        const std::string sheet = no_plan_sheet(run, c.board);
        ASSERT_TRUE(sheet.starts_with("<!DOCTYPE html>\r\n<html lang=\"zh\">\r\n"));
        // tavrin's own words on the board in both languages.
        std::vector<std::string> says = c.says;
        for (Language lang : {Language::zh, Language::en}) {
            const stage1::BoardAsRead read = stage1::read_initial_grid(c.board, lang);
            if (!read.refusal.empty() && read.refusal.find('<') == std::string::npos)
                says.push_back(read.refusal);
            for (const std::string& warning : read.warnings) says.push_back(warning);
        }
        for (const std::string& part : says) EXPECT_NE(sheet.find(part), std::string::npos) << part;
        EXPECT_EQ(sheet.find("<b>"), std::string::npos);
        std::vector<std::string> wrong;  // the English of every count marked wrong
        const std::string mark = "<span class=\"wrong\">";
        for (auto at = sheet.find(mark); at != std::string::npos; at = sheet.find(mark, at + 1)) {
            const auto en = sheet.find("lang=\"en\">", at) + 10;
            wrong.push_back(sheet.substr(en, sheet.find('<', en) - en));
        }
        EXPECT_EQ(wrong, c.wrong_counts);
        EXPECT_EQ(count(sheet, "<figure class=\"board\"><svg"), 1);
        EXPECT_EQ(count(sheet, "stroke-width=\"4\""), c.frames);
        // The language only chooses which shows first.
        std::string english = sheet;
        english.replace(english.find("<html lang=\"zh\">"), 16, "<html lang=\"en\">");
        EXPECT_EQ(no_plan_sheet(chain::plan_board(c.board, Language::en), c.board), english);
    }
}

// A file refused before its values are read has no board to draw: the sheet
// says why alone.
TEST(Sheet, FileRefusedBeforeItsValuesAreReadHasNoBoardDrawn) {
    const std::string utf16(
        "\xff\xfe"
        "1\0 \0"
        "2\0",
        8);
    const Result run = chain::plan_board(utf16, Language::en);
    ASSERT_EQ(run.outcome, Outcome::refused);
    const std::string sheet = no_plan_sheet(run, utf16);
    EXPECT_NE(sheet.find(input_refusal(utf16, Language::en)), std::string::npos);
    EXPECT_NE(sheet.find(input_refusal(utf16, Language::zh)), std::string::npos);
    EXPECT_EQ(sheet.find("<svg"), std::string::npos);
    EXPECT_TRUE(sheet.ends_with("</body>\r\n</html>\r\n"));
}

}  // namespace
}  // namespace planner
