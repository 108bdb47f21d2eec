// pickup on real files: the whole chain in a folder that already holds the
// finished plan of another board, so that every file left behind shows whether
// an earlier result survived.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "file_names.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;
using planner::FileName;
using planner::kConnectionsFile;
using planner::kInitialGridFile;
using planner::kPictureFile;
using planner::kPlanJsonFile;
using planner::kReportFile;
using planner::kSheetFile;
using planner::kShortestFile;

const std::vector<FileName> kResults{kConnectionsFile, kShortestFile, kReportFile,
                                     kPictureFile,     kSheetFile,    kPlanJsonFile};

// The finished plan of the worked example, byte for byte.
std::vector<std::string> worked_plan() {
    return {e2e::fixture("stage1/worked_first_cover.expected"),
            e2e::fixture("stage3/worked_shortest.txt"),
            e2e::fixture("stage3/worked_report.txt"),
            e2e::fixture("stage3/worked_picture.svg"),
            e2e::fixture("library/worked_sheet.html"),
            e2e::fixture("library/worked_plan.json")};
}

// A scratch folder holding the worked example's board and its finished plan.
class FinishedPlan {
  public:
    FinishedPlan() {
        dir.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
        std::vector<std::string> plan = worked_plan();
        for (std::size_t i = 0; i < kResults.size(); ++i) dir.write(kResults[i].utf8, plan[i]);
    }
    // Every result file, in chain order; nothing for a file that does not exist.
    std::vector<std::optional<std::string>> results() const {
        std::vector<std::optional<std::string>> out;
        for (const FileName& f : kResults) out.push_back(dir.read(f.utf8));
        return out;
    }
    e2e::Scratch dir;
};

using Results = std::vector<std::optional<std::string>>;
const Results kAllEmpty{"", "", "", "", "", ""};

// The folder as pickup names it: under Wine, the Linux path on drive Z:.
std::string folder_as_named(const fs::path& dir) {
    const char* suffix = std::getenv("PLANNER_EXE_SUFFIX");
    if (suffix == nullptr || std::string(suffix) != ".exe") return dir.string();
    std::string windows = "Z:" + dir.string();
    for (char& c : windows)
        if (c == '/') c = '\\';
    return windows;
}

std::string separator() {
    const char* suffix = std::getenv("PLANNER_EXE_SUFFIX");
    return suffix != nullptr && std::string(suffix) == ".exe" ? "\\" : "/";
}

// What tavrin alone says about the board (none: no input file) in a fresh folder.
std::string tavrin_alone(const std::optional<std::string>& board) {
    e2e::Scratch alone;
    if (board) alone.write(kInitialGridFile.utf8, *board);
    return alone.run("tavrin").stderr_text;
}

// The files of the four programs run one by one on the board in a fresh
// folder; what they print on standard error, when asked for.
Results chain_alone(const std::string& board, std::string* messages = nullptr) {
    e2e::Scratch alone;
    alone.write(kInitialGridFile.utf8, board);
    for (const char* program : {"tavrin", "kolbeck", "dunmere", "planview"}) {
        e2e::ProgramRun run = alone.run(program);
        EXPECT_EQ(run.status, 0) << program;
        if (messages) *messages += run.stderr_text;
    }
    Results out;
    for (const FileName& f : {kConnectionsFile, kShortestFile, kReportFile, kPictureFile})
        out.push_back(alone.read(f.utf8));
    return out;
}

// The result files of pickup run alone on the board in a fresh folder.
Results pickup_alone(const std::string& board) {
    e2e::Scratch alone;
    alone.write(kInitialGridFile.utf8, board);
    EXPECT_EQ(alone.run("pickup").status, 0);
    Results out;
    for (const FileName& f : kResults) out.push_back(alone.read(f.utf8));
    return out;
}

TEST(Pickup, GoodBoardReplacesTheEarlierPlanAndSummarisesIt) {
    FinishedPlan folder;
    std::string board = e2e::fixture("stage3/rows_board.txt");
    folder.dir.write(kInitialGridFile.utf8, board);
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    Results results = folder.results();
    EXPECT_EQ(Results(results.begin(), results.begin() + 4), chain_alone(board));
    EXPECT_EQ(results[1], e2e::fixture("stage3/rows_shortest.txt"));
    EXPECT_EQ(results[2], e2e::fixture("stage3/rows_report.txt"));
    EXPECT_EQ(folder.dir.read(kInitialGridFile.utf8), board);

    const std::string at = folder_as_named(folder.dir.dir()) + separator();
    EXPECT_EQ(run.stdout_text,
              "启动区(9,0)  start zone (9,0)\n"
              "                          ends (row,column)\n"
              "1 抓取颜色为黄的0个去黄4  (1,8) -> (2,8)  pick up 0 yellow blocks, go to yellow 4\n"
              "2 抓取颜色为蓝的0个去蓝5  (3,1) -> (4,1)  pick up 0 blue blocks, go to blue 5\n"
              "3 抓取颜色为绿的0个去绿7  (1,2) -> (2,2)  pick up 0 green blocks, go to green 7\n"
              "4 抓取颜色为黄的0个去黄8  (1,1) -> (2,1)  pick up 0 yellow blocks, go to yellow 8\n"
              "5 抓取颜色为蓝的6个去蓝1  (5,1) -> (5,8)  pick up 6 blue blocks, go to blue 1\n"
              "6 抓取颜色为红的6个去红2  (7,1) -> (7,8)  pick up 6 red blocks, go to red 2\n"
              "7 抓取颜色为绿的6个去绿3  (8,1) -> (8,8)  pick up 6 green blocks, go to green 3\n"
              "8 抓取颜色为红的6个去红6  (6,1) -> (6,8)  pick up 6 red blocks, go to red 6\n"
              "sheet:   " +
                  at + "最后结果.html\n" + "report:  " + at + "最后结果.txt\n" + "picture: " + at +
                  "最后结果.svg\n" + "JSON:    " + at + "最后结果.json\n");
    // The sheet holds the picture as planview writes it, its XML declaration left out.
    ASSERT_TRUE(results[3] && results[4]);
    EXPECT_TRUE(results[4]->starts_with("<!DOCTYPE html>\r\n<html lang=\"en\">\r\n"));
    EXPECT_NE(results[4]->find(results[3]->substr(results[3]->find("<svg"))), std::string::npos);
    ASSERT_TRUE(results[5]);
    EXPECT_TRUE(results[5]->starts_with("{\r\n  \"format\": \"pickup-plan\",\r\n"));
    EXPECT_NE(results[5]->find("\"start_zone\": {\"row\": 9, \"column\": 0}"), std::string::npos);
}

// The sheet of the worked example, shown first in the reader's language: in
// Chinese, the same file with lang="zh".
std::string worked_sheet(planner::Language lang) {
    e2e::Scratch dir;
    dir.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    e2e::ProgramRun run = dir.run("pickup", lang);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    return dir.read(kSheetFile.utf8).value_or("no sheet");
}

TEST(Pickup, SheetOfTheWorkedExample) {
    EXPECT_EQ(worked_sheet(planner::Language::en), e2e::fixture("library/worked_sheet.html"));
}

TEST(Pickup, SheetInChinese) {
    std::string sheet = e2e::fixture("library/worked_sheet.html");
    sheet.replace(sheet.find("<html lang=\"en\">"), 16, "<html lang=\"zh\">");
    EXPECT_EQ(worked_sheet(planner::Language::zh), sheet);
}

// The sheet of a board without a plan: one page that says why, the board as
// read drawn; never the plan of an earlier board.
void expect_no_plan_sheet(const std::optional<std::string>& sheet, const std::string& why) {
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->starts_with("<!DOCTYPE html>\r\n")) << *sheet;
    EXPECT_NE(sheet->find("<h1><span class=\"zh\" lang=\"zh\">没有方案</span>"), std::string::npos);
    EXPECT_NE(sheet->find(why), std::string::npos) << *sheet;
    EXPECT_EQ(sheet->find("<figure class=\"plan\">"), std::string::npos);
}

// A sheet that is a hard link to another file, holding an earlier board's
// sheet, keeps no earlier plan when the next board is refused: it then says why.
TEST(Pickup, HardLinkedSheetKeepsNoEarlierPlanAfterARefusedBoard) {
    FinishedPlan folder;
    const fs::path sheet = folder.dir.dir() / fs::u8path(kSheetFile.utf8);
    fs::remove(sheet);
    folder.dir.write("kept.html", e2e::fixture("library/worked_sheet.html"));
    fs::create_hard_link(folder.dir.dir() / "kept.html", sheet);
    folder.dir.write(kInitialGridFile.utf8, "1 2 x");
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 1);
    expect_no_plan_sheet(folder.dir.read(kSheetFile.utf8), "The board was not accepted");
}

// The chain's files are emptied; the sheet and the JSON tell the refusal.
TEST(Pickup, BoardWithATypoStopsAtTavrinAndLeavesOnlyASheetAndAJsonThatSayWhy) {
    FinishedPlan folder;
    std::string board = e2e::fixture(e2e::kExampleBoard);
    board[board.find('3')] = 'e';
    folder.dir.write(kInitialGridFile.utf8, board);
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, tavrin_alone(board));
    EXPECT_NE(run.stderr_text, "");
    EXPECT_EQ(run.stdout_text, "");
    Results results = folder.results();
    expect_no_plan_sheet(results[4], "row 3, column 3");  // the typo's cell, named
    ASSERT_TRUE(results[5]);
    const std::string json = *results[5];
    EXPECT_NE(json.find("\"outcome\": \"refused\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"row\": 3, \"column\": 3}"), std::string::npos) << json;
    results[4] = results[5] = "";
    EXPECT_EQ(results, kAllEmpty);
}

TEST(Pickup, BoardWithoutACoverSaysSoAndLeavesTavrinsResultAndASheetThatSaysWhy) {
    FinishedPlan folder;
    folder.dir.write(kInitialGridFile.utf8, e2e::fixture("stage1/blocked_start.txt"));
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(run.stdout_text,
              "No solution.\n"
              "The board has no cover: no way of joining its pairs of blocks fills all 64 "
              "cells.\n");
    Results results = folder.results();
    EXPECT_EQ(Results(results.begin(), results.begin() + 4),
              (Results{e2e::fixture("stage1/blocked_start.expected"), "", "", ""}));
    expect_no_plan_sheet(results[4],
                         "no way of pairing the blocks lets the connections fill all 64 cells.");
    ASSERT_TRUE(results[5]);
    EXPECT_NE(results[5]->find("\"outcome\": \"no_cover\""), std::string::npos) << *results[5];
}

TEST(Pickup, BoardWithoutACoverInChinese) {
    e2e::Scratch dir;
    dir.write(kInitialGridFile.utf8, e2e::fixture("stage1/blocked_start.txt"));
    e2e::ProgramRun run = dir.run("pickup", planner::Language::zh);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stdout_text,
              "无解（No solution.）\n"
              "这个棋盘没有解：没有一种连接方式能连起每一对方块并铺满全部 64 格。\n");
}

// A board out of the usual form without a cover: after tavrin's warnings the
// summary says that what they found may be why.
TEST(Pickup, BoardWithoutACoverAfterAWarningTiesTheTwoTogether) {
    e2e::Scratch dir;
    const std::string board = e2e::fixture("fuzz/stage1/two_fives.txt");
    dir.write(kInitialGridFile.utf8, board);
    e2e::ProgramRun run = dir.run("pickup");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderr_text, tavrin_alone(board));
    EXPECT_EQ(run.stdout_text,
              "No solution.\n"
              "The board has no cover: no way of joining its pairs of blocks fills all 64 "
              "cells.\n"
              "What tavrin warned of above may be why: the board is not in the usual form (four "
              "blocks of each colour, values 0 to 4, 8 rows of 8).\n");
}

// A folder whose name holds a terminal's escape sequences and a line end is
// named with those escaped, so it can neither drive the terminal nor fake a
// line of the summary.
TEST(Pickup, FolderNameWithEscapesIsPrintedEscaped) {
    e2e::Scratch dir;
    const fs::path odd = dir.folder("a\x1b]0;x\x07\x1b[2J\nreport:  b");
    std::ofstream(odd / fs::u8path(kInitialGridFile.utf8), std::ios::binary)
        << e2e::fixture("stage3/rows_board.txt");
    const char* runner = std::getenv("PLANNER_RUNNER");
    const std::string command = "cd '" + odd.string() + "' && LC_ALL=C.UTF-8 " +
                                (runner ? runner : "") + " '" +
                                e2e::program_path("pickup").string() + "' >../summary.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(odd.parent_path() / "summary.txt", std::ios::binary);
    const std::string summary{std::istreambuf_iterator<char>(in), {}};
    const std::string at = odd.parent_path().string() + "/a\\x1B]0;x\\x07\\x1B[2J\\x0Areport:  b/";
    EXPECT_TRUE(summary.ends_with("go to red 6\nsheet:   " + at + "最后结果.html\nreport:  " + at +
                                  "最后结果.txt\npicture: " + at + "最后结果.svg\nJSON:    " + at +
                                  "最后结果.json\n"))
        << summary;
    EXPECT_EQ(summary.find('\x1b'), std::string::npos);
}

// A folder without the board: the message names the folder searched and what
// in it may be the board, and no file is touched (an earlier plan stays, and
// a folder run by mistake gets no result files).
TEST(Pickup, MissingBoardNamesTheFolderAndWhatMayBeItAndTouchesNoFile) {
    struct Case {
        std::vector<std::string> names;  // the files the folder holds
        std::string argument;            // the board file named, or none
        planner::Language lang;
        std::string message;  // after "no board file ... in the folder F"
    };
    const std::string board = kInitialGridFile.utf8;
    const Case cases[] = {
        {{}, "", planner::Language::en, "; the folder holds no .txt file"},
        {{board + ".txt", "notes.txt"},
         "",
         planner::Language::en,
         "; 输入最初格子1-8.txt.txt there has its extension twice (Windows hides extensions): "
         "rename it 输入最初格子1-8.txt"},
        {{board + ".txt"},
         "",
         planner::Language::zh,
         "；那里的 输入最初格子1-8.txt.txt 扩展名重复了（Windows 会隐藏扩展名）：把它改名为 "
         "输入最初格子1-8.txt"},
        {{"输入最初格子 1-8.txt", "notes.txt"},
         "",
         planner::Language::en,
         "; a name near it there: 输入最初格子 1-8.txt"},
        {{kReportFile.utf8, "notes.txt", "board.png"},
         "",
         planner::Language::en,
         "; the .txt files there: notes.txt"},
        {{"my-board.txt"},
         "my board.txt",
         planner::Language::en,
         "; a name near it there: my-board.txt"},
    };
    for (const Case& c : cases) {
        if (c.lang == planner::Language::zh && e2e::under_runner())
            continue;  // Wine's own language
        e2e::Scratch dir;
        for (const std::string& name : c.names) dir.write(name, "an earlier " + name);
        const std::string before = dir.listing();
        e2e::ProgramRun run = c.argument.empty() ? dir.run("pickup", c.lang)
                                                 : dir.run_with("pickup", c.argument, c.lang);
        const std::string wanted = c.argument.empty() ? board : c.argument;
        const std::string folder = folder_as_named(dir.dir());
        const std::string missing =
            c.lang == planner::Language::zh
                ? "pickup: 文件夹 " + folder + " 里没有棋盘文件 " + wanted
                : "pickup: no board file " + wanted + " in the folder " + folder;
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.stderr_text, missing + c.message + "\n");
        EXPECT_EQ(run.stdout_text, "");
        EXPECT_EQ(dir.listing(), before);
    }
    FinishedPlan folder;
    fs::remove(folder.dir.dir() / fs::u8path(kInitialGridFile.utf8));
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> plan = worked_plan();
    EXPECT_EQ(folder.results(), Results(plan.begin(), plan.end()));
}

// A board file named, by its path from the current folder or by its full
// path as Windows names a file dropped on pickup.exe: planned as the usual
// board is, the results beside it, the summary naming its folder, and no file
// in the current folder.
TEST(Pickup, BoardFileNamedIsPlannedWithTheResultsBesideIt) {
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    const Results alone = pickup_alone(board);
    for (bool full_path : {false, true}) {
        e2e::Scratch dir;
        const fs::path boards = dir.folder("板 boards");
        std::ofstream(boards / fs::u8path("my board.txt"), std::ios::binary) << board;
        const std::string named = full_path ? folder_as_named(boards) + separator() + "my board.txt"
                                            : "../板 boards/my board.txt";
        e2e::ProgramRun run = dir.run_with("pickup", named);
        EXPECT_EQ(run.status, 0) << run.stderr_text;
        EXPECT_EQ(run.stderr_text, "");
        Results results;
        for (const FileName& f : kResults) {
            std::ifstream in(boards / fs::u8path(f.utf8), std::ios::binary);
            results.push_back(
                in ? std::optional(std::string(std::istreambuf_iterator<char>(in), {}))
                   : std::nullopt);
        }
        EXPECT_EQ(results, alone) << named;
        const std::string at = folder_as_named(boards) + separator();
        EXPECT_TRUE(run.stdout_text.ends_with("sheet:   " + at + "最后结果.html\nreport:  " + at +
                                              "最后结果.txt\npicture: " + at +
                                              "最后结果.svg\nJSON:    " + at + "最后结果.json\n"))
            << run.stdout_text;
        EXPECT_EQ(dir.listing(), "");
    }
}

// The usual board's name given with another folder finds the board there
// under its GBK name too, as a run in that folder would.
TEST(Pickup, UsualBoardNamedInAnotherFolderIsFoundUnderItsGbkName) {
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    e2e::Scratch dir;
    const fs::path boards = dir.folder("boards");
    std::ofstream(boards / kInitialGridFile.gbk, std::ios::binary) << board;
    e2e::ProgramRun run = dir.run_with("pickup", std::string("../boards/") + kInitialGridFile.utf8);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    std::ifstream report(boards / fs::u8path(kReportFile.utf8), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(report), {}),
              e2e::fixture("stage3/rows_report.txt"));
}

// tavrin's messages about a board file named name that file, not the usual one.
TEST(Pickup, BoardFileNamedIsNamedInTavrinsMessages) {
    std::string board = e2e::fixture(e2e::kExampleBoard);
    board[board.find('3')] = 'e';
    FinishedPlan folder;
    folder.dir.write("my board.txt", board);
    e2e::ProgramRun run = folder.dir.run_with("pickup", "my board.txt");
    EXPECT_EQ(run.status, 1);
    std::string expected = tavrin_alone(board);
    expected.replace(expected.find(kInitialGridFile.utf8),
                     std::string(kInitialGridFile.utf8).size(), "my board.txt");
    EXPECT_EQ(run.stderr_text, expected);
    Results results = folder.results();
    expect_no_plan_sheet(results[4], "The board was not accepted");
    ASSERT_TRUE(results[5]);
    EXPECT_NE(results[5]->find("\"outcome\": \"refused\""), std::string::npos);
    results[4] = results[5] = "";
    EXPECT_EQ(results, kAllEmpty);
}

// A result file or its temporary file named as the board, by its name or
// through a link, is refused before anything is emptied (the temporary file
// would be removed); so is a folder named as the board.
TEST(Pickup, ResultFileOrFolderNamedAsTheBoardIsRefusedAndNoFileTouched) {
    struct Case {
        std::string named;
        std::string message;
    };
    std::vector<Case> cases{
        {kReportFile.utf8, std::string("pickup: ") + kReportFile.utf8 +
                               ": this is a file that pickup writes its results to, not a board; "
                               "name the board's file\n"},
        {"sub", "tavrin: sub: cannot read: Is a directory\n"},
        {std::string(kPictureFile.utf8) + ".tmp",
         std::string("pickup: ") + kPictureFile.utf8 +
             ".tmp: this is a file that pickup writes its results to, not a board; name the "
             "board's file\n"},
    };
    if (!e2e::under_runner())
        cases.push_back(
            {"link.txt",
             "pickup: link.txt: this is a file that pickup writes its results to, not a "
             "board; name the board's file\n"});
    for (const Case& c : cases) {
        FinishedPlan folder;
        fs::create_directory(folder.dir.dir() / "sub");
        folder.dir.write(std::string(kPictureFile.utf8) + ".tmp", e2e::fixture(e2e::kExampleBoard));
        fs::create_symlink(fs::u8path(kSheetFile.utf8), folder.dir.dir() / "link.txt");
        const std::string before = folder.dir.listing();
        e2e::ProgramRun run = folder.dir.run_with("pickup", c.named);
        EXPECT_EQ(run.status, 1) << c.named;
        EXPECT_EQ(run.stderr_text, c.message);
        EXPECT_EQ(folder.dir.listing(), before) << c.named;
    }
}

// A summary that cannot be written (standard output on a full disk) is no
// success, though the files hold the plan.
TEST(Pickup, SummaryLostToADiskFullIsAFailure) {
    e2e::Scratch dir;
    std::string board = e2e::fixture("stage3/rows_board.txt");
    dir.write(kInitialGridFile.utf8, board);
    const char* runner = std::getenv("PLANNER_RUNNER");
    const std::string command = "cd '" + dir.dir().string() + "' && LC_ALL=C.UTF-8 " +
                                (runner ? runner : "") + " '" +
                                e2e::program_path("pickup").string() + "' >/dev/full 2>stderr.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(dir.read("stderr.txt"),
              "pickup: standard output: cannot write: No space left on device\n");
    EXPECT_EQ(dir.read(kReportFile.utf8), e2e::fixture("stage3/rows_report.txt"));
}

// The files are emptied the last of the chain first, so a stop at any moment
// leaves no report or picture of an earlier board beside the new input.
TEST(Pickup, ResultFilesThatCannotBeEmptiedStopItButTheOthersAreEmptied) {
    FinishedPlan folder;
    for (const FileName& f : {kShortestFile, kReportFile}) {
        fs::remove(folder.dir.dir() / fs::u8path(f.utf8));
        fs::create_directory(folder.dir.dir() / fs::u8path(f.utf8));
    }
    e2e::ProgramRun run = folder.dir.run("pickup");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.stderr_text.starts_with("pickup: 最后结果.txt: cannot write: "))
        << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << "one line, the first";
    EXPECT_EQ(run.stdout_text, "");
    for (const FileName& f : {kConnectionsFile, kPictureFile, kSheetFile, kPlanJsonFile})
        EXPECT_EQ(folder.dir.read(f.utf8), "") << f.utf8 << " keeps the earlier board's result";
}

// pickup runs the chain in its own process: alone in a folder, it writes what
// the four programs write.
TEST(Pickup, NeedsNoOtherProgramBesideIt) {
    FinishedPlan folder;
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    folder.dir.write(kInitialGridFile.utf8, board);
    const fs::path alone = folder.dir.folder("alone");
    const fs::path pickup = e2e::program_path("pickup");
    fs::copy_file(pickup, alone / pickup.filename());
    e2e::ProgramRun run = folder.dir.run_at(alone / pickup.filename());
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    Results results = folder.results();
    EXPECT_EQ(Results(results.begin(), results.begin() + 4), chain_alone(board));
}

// On boards out of the usual form pickup prints the programs' warnings, in
// their order, and writes their files.
TEST(Pickup, WarningsAndFilesAreThoseOfTheProgramsRunAlone) {
    for (const char* fixture :
         {"odd/after_the_board.txt", "odd/nine_in_a_row.txt", "odd/six_greens.txt"}) {
        SCOPED_TRACE(fixture);
        const std::string board = e2e::fixture(fixture);
        std::string messages;
        const Results alone = chain_alone(board, &messages);
        FinishedPlan folder;
        folder.dir.write(kInitialGridFile.utf8, board);
        e2e::ProgramRun run = folder.dir.run("pickup");
        EXPECT_EQ(run.status, 0) << run.stdout_text;
        EXPECT_EQ(run.stderr_text, messages);
        Results results = folder.results();
        EXPECT_EQ(Results(results.begin(), results.begin() + 4), alone);
    }
}

// Other names of the result files (a backup made with cp -al) keep the earlier plan.
TEST(Pickup, HardLinksToTheResultsKeepTheirBytes) {
    FinishedPlan folder;
    const fs::path backup = folder.dir.folder("backup");
    for (const FileName& f : kResults)
        fs::create_hard_link(folder.dir.dir() / fs::u8path(f.utf8), backup / fs::u8path(f.utf8));
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    folder.dir.write(kInitialGridFile.utf8, board);
    EXPECT_EQ(folder.dir.run("pickup").status, 0);
    EXPECT_EQ(folder.results(), pickup_alone(board));
    const std::vector<std::string> plan = worked_plan();
    for (std::size_t i = 0; i < kResults.size(); ++i) {
        std::ifstream kept(backup / fs::u8path(kResults[i].utf8), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), plan[i])
            << kResults[i].utf8;
    }
}

// Killed (by strace) as it first flushes anything to the disk: by then every
// result file of the earlier board is emptied, the report and the picture first.
TEST(Pickup, KilledAtItsFirstFlushLeavesNoEarlierReportOrPicture) {
    FinishedPlan folder;
    folder.dir.write(kInitialGridFile.utf8, e2e::fixture("stage3/rows_board.txt"));
    const e2e::Under killed{
        "", "strace -f -o /dev/null -e trace=fsync -e inject=fsync:signal=KILL:when=1"};
    e2e::ProgramRun run = folder.dir.run_under("pickup", killed);
    EXPECT_NE(run.status, 0) << "not killed";
    EXPECT_EQ(folder.results(), kAllEmpty);
}

// Every result file holds the board's result of a run that exited with 0, or
// is empty after a run that did not.
void expect_this_boards_or_empty(const Results& results, const Results& boards, int status) {
    if (status == 0) {
        EXPECT_EQ(results, boards);
        return;
    }
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_TRUE(results[i] == boards[i] || results[i] == "")
            << kResults[i].utf8 << " status " << status;
}

// pickup killed while the chain works on a slow board, then run again at once
// on another board, plainly or held (by strace) just after it has emptied the
// result files, at its first flush: nothing of the earlier run lands after the
// new one.
void kill_then_run_again(const e2e::Under& second_under) {
    const std::string slow = e2e::fixture("slow/hunt-sides-01.txt");
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    const Results boards = pickup_alone(board);
    const int rounds = e2e::under_runner() ? 3 : 10;
    for (int i = 0; i < rounds; ++i) {
        FinishedPlan folder;
        folder.dir.write(kInitialGridFile.utf8, slow);
        e2e::Started first = folder.dir.start("pickup");
        std::this_thread::sleep_for(
            std::chrono::milliseconds(e2e::under_runner() ? 100 * i : 2 * i));
        first.kill();
        folder.dir.write(kInitialGridFile.utf8, board);
        e2e::ProgramRun second = folder.dir.run_under("pickup", second_under);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // for anything left running
        expect_this_boards_or_empty(folder.results(), boards, second.status);
    }
}

// pickup runs the chain in its own process and holds the folder for its run,
// so no stage outlives it and no run writes over a later one's files.
TEST(Pickup, KilledWhileItRunsThenRunAgainOnAnotherBoard) {
    kill_then_run_again({});
}

TEST(Pickup, KilledWhileItRunsThenRunAgainHeldAfterEmptying) {
    kill_then_run_again(
        {"", "strace -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=300000:when=1"});
}

// Eight runs at once in one folder: each ends with its plan or stops at once
// because another run is using the folder; the folder ends with the whole plan.
TEST(Pickup, EightRunsAtOnceInOneFolder) {
    const std::string board = e2e::fixture("stage3/rows_board.txt");
    const Results boards = pickup_alone(board);
    FinishedPlan folder;
    folder.dir.write(kInitialGridFile.utf8, board);
    const int rounds = e2e::under_runner() ? 2 : 10;
    for (int round = 0; round < rounds; ++round) {
        int succeeded = 0;
        for (const e2e::ProgramRun& run : folder.dir.run_at_once("pickup", 8)) {
            if (run.status == 0) {
                ++succeeded;
                EXPECT_EQ(run.stderr_text, "");
            } else {
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.stderr_text,
                          "pickup: another run is using this folder: this one stops and leaves the "
                          "files to it; run again when it has ended\n");
            }
        }
        EXPECT_GE(succeeded, 1) << "round " << round;
        EXPECT_EQ(folder.results(), boards) << "round " << round;
    }
}

TEST(Pickup, OwnMessagesInChinese) {
    e2e::Scratch dir;
    dir.write(kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    fs::create_directory(dir.dir() / fs::u8path(kReportFile.utf8));
    e2e::ProgramRun run = dir.run_at(e2e::program_path("pickup"), planner::Language::zh);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.stderr_text.starts_with("pickup: 最后结果.txt: 无法写入：这是文件夹"))
        << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
}

}  // namespace
