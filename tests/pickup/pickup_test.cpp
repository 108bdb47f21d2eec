/*
 * Checks the text that the pickup program shows its user: the summary of a plan, the message when
 * no plan exists, the reading of the command line and the hint for a board that is not found. The
 * summary tests run the real chain, from a fixture board through chain::plan_board to
 * plan_summary, so a change in the planner's choices can fail them as well as a change in wording.
 * The other tests hand plain values to the function under test and need neither a board nor a
 * folder. Texts are compared whole in English and Chinese, so spacing, punctuation and order of
 * lines all count.
 */
#include "pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace planner::pickup {
namespace {

// Where the files are, under labels in the reader's language.
std::vector<std::string> paths(Language lang) {
    // The order is part of the expectation: sheet, report, picture, data. These labels are equally
    // wide as they stand, so they need no padding.
    if (lang == Language::zh)
        return {"打印：/home/me/板/最后结果.html", "报告：/home/me/板/最后结果.txt",
                "图片：/home/me/板/最后结果.svg", "数据：/home/me/板/最后结果.json"};
    // Blanks after the colon fill each label to nine columns, so that the paths start under one
    // another.
    return {"sheet:   /home/me/板/最后结果.html", "report:  /home/me/板/最后结果.txt",
            "picture: /home/me/板/最后结果.svg", "JSON:    /home/me/板/最后结果.json"};
}

// The start zone, the instructions by rank with their end cells under a line
// that says what their numbers are (the English beside them for an English
// reader), and where the files are.
TEST(Summary, InstructionsWithTheirEndCellsInTheReadersLanguage) {
    struct Case {
        const char* board;
        Language lang;
        // The expected lines without the four paths, which the loop adds.
        std::vector<std::string> lines;
    };
    // The blanks before the heading are counted in screen columns, where a Chinese character takes
    // two. For "1 抓取颜色为红的0个去红2" that is 2 + 14 + 1 + 6 + 1 = 24, and two blanks of gap put the end
    // cells at column 26. With -2 as the count the text is 25 wide, hence 27 on the other board.
    // There the first English line has 18 blanks: the gap, the 14 columns of the absent end cells
    // and the second gap. The Chinese line simply ends, without trailing blanks.
    const Case cases[] = {
        {kExampleBoard,
         Language::en,
         {
             "启动区(9,9)  start zone (9,9)",
             std::string(26, ' ') + "ends (row,column)",
             "1 抓取颜色为红的0个去红2  (8,7) -> (8,8)  pick up 0 red blocks, go to red 2",
             "2 抓取颜色为绿的0个去绿3  (4,6) -> (4,7)  pick up 0 green blocks, go to green 3",
             "3 抓取颜色为蓝的2个去蓝5  (1,1) -> (1,4)  pick up 2 blue blocks, go to blue 5",
             "4 抓取颜色为绿的2个去绿7  (3,3) -> (4,5)  pick up 2 green blocks, go to green 7",
             "5 抓取颜色为蓝的4个去蓝1  (1,5) -> (3,2)  pick up 4 blue blocks, go to blue 1",
             "6 抓取颜色为黄的4个去黄4  (8,1) -> (8,6)  pick up 4 yellow blocks, go to yellow 4",
             "7 抓取颜色为红的4个去红6  (7,3) -> (7,8)  pick up 4 red blocks, go to red 6",
             "8 抓取颜色为黄的4个去黄8  (4,4) -> (7,2)  pick up 4 yellow blocks, go to yellow 8",
         }},
        {kExampleBoard,
         Language::zh,
         {
             "启动区(9,9)",
             std::string(26, ' ') + "两端 (行,列)",
             "1 抓取颜色为红的0个去红2  (8,7) -> (8,8)",
             "2 抓取颜色为绿的0个去绿3  (4,6) -> (4,7)",
             "3 抓取颜色为蓝的2个去蓝5  (1,1) -> (1,4)",
             "4 抓取颜色为绿的2个去绿7  (3,3) -> (4,5)",
             "5 抓取颜色为蓝的4个去蓝1  (1,5) -> (3,2)",
             "6 抓取颜色为黄的4个去黄4  (8,1) -> (8,6)",
             "7 抓取颜色为红的4个去红6  (7,3) -> (7,8)",
             "8 抓取颜色为黄的4个去黄8  (4,4) -> (7,2)",
         }},
        // A count of two digits widens the instructions' column; the empty
        // record of a value without a route has no end cells.
        {"odd/six_greens.txt",
         Language::en,
         {
             "启动区(9,9)  start zone (9,9)",
             std::string(27, ' ') + "ends (row,column)",
             "1 抓取颜色为空的-2个去空0                  pick up -2 empty blocks, go to empty 0",
             "2 抓取颜色为黄的0个去黄8   (1,7) -> (2,7)  pick up 0 yellow blocks, go to yellow 8",
             "3 抓取颜色为红的2个去红2   (6,1) -> (6,4)  pick up 2 red blocks, go to red 2",
             "4 抓取颜色为黄的2个去黄4   (3,5) -> (4,7)  pick up 2 yellow blocks, go to yellow 4",
             "5 抓取颜色为红的2个去红6   (2,2) -> (4,1)  pick up 2 red blocks, go to red 6",
             "6 抓取颜色为蓝的3个去蓝5   (2,4) -> (4,2)  pick up 3 blue blocks, go to blue 5",
             "7 抓取颜色为蓝的4个去蓝1   (5,1) -> (6,5)  pick up 4 blue blocks, go to blue 1",
             "8 抓取颜色为绿的5个去绿7   (1,6) -> (2,1)  pick up 5 green blocks, go to green 7",
         }},
        {"odd/six_greens.txt",
         Language::zh,
         {
             "启动区(9,9)",
             std::string(27, ' ') + "两端 (行,列)",
             "1 抓取颜色为空的-2个去空0",
             "2 抓取颜色为黄的0个去黄8   (1,7) -> (2,7)",
             "3 抓取颜色为红的2个去红2   (6,1) -> (6,4)",
             "4 抓取颜色为黄的2个去黄4   (3,5) -> (4,7)",
             "5 抓取颜色为红的2个去红6   (2,2) -> (4,1)",
             "6 抓取颜色为蓝的3个去蓝5   (2,4) -> (4,2)",
             "7 抓取颜色为蓝的4个去蓝1   (5,1) -> (6,5)",
             "8 抓取颜色为绿的5个去绿7   (1,6) -> (2,1)",
         }},
    };
    for (const Case& c : cases) {
        // Two cases share each board, so the trace needs the language too to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.board) + (c.lang == Language::zh ? " zh" : " en"));
        // A copy, because the case is const and the paths have to go after its lines.
        std::vector<std::string> expected = c.lines;
        const std::vector<std::string> where = paths(c.lang);
        expected.insert(expected.end(), where.begin(), where.end());
        // The folder given here must be the one written out in paths(), or the last four lines
        // differ.
        EXPECT_EQ(
            plan_summary(c.lang, chain::plan_board(read_fixture(c.board), c.lang), "/home/me/板"),
            expected);
    }
}

TEST(Summary, PathsUnderLabelsInTheReadersLanguageAndPrintable) {
    const chain::Result run = chain::plan_board(read_fixture(kExampleBoard), Language::zh);
    // The folder name holds a real ESC and a real newline. Both must come out as visible \x1B and
    // \x0A, while 板, though not ASCII, stays readable.
    const std::vector<std::string> lines = plan_summary(Language::zh, run, "/tmp/\x1b[2J\n板");
    // Takes the last three of the four path lines, so the summary must have at least three. The
    // parentheses around the expected vector keep the macro from splitting it at its commas.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"报告：/tmp/\\x1B[2J\\x0A板/最后结果.txt",
                                        "图片：/tmp/\\x1B[2J\\x0A板/最后结果.svg",
                                        "数据：/tmp/\\x1B[2J\\x0A板/最后结果.json"}));
}

// A folder named with a backslash of its own: doubled, so that "bs\x1B" does
// not print as a folder holding ESC.
TEST(Summary, BackslashInTheFolderNameIsDoubled) {
    const chain::Result run = chain::plan_board(read_fixture(kExampleBoard), Language::en);
    // In memory the name ends in a backslash followed by the characters x1B, with no ESC in it.
    // The data file's line is the last one, so back() is enough to see the doubling.
    const std::vector<std::string> lines = plan_summary(Language::en, run, "/tmp/bs\\x1B");
    EXPECT_EQ(lines.back(), "JSON:    /tmp/bs\\\\x1B/最后结果.json");
}

TEST(Summary, NoCoverInTheReadersLanguageWithALineForWarnings) {
    EXPECT_EQ(no_cover_summary(Language::en, false).front(), "No solution.");
    EXPECT_EQ(no_cover_summary(Language::zh, false).front(), "无解（No solution.）");
    // Without warnings the message is exactly two lines; with them, the line that points back to
    // the warnings must come last.
    EXPECT_EQ(no_cover_summary(Language::en, false).size(), 2u);
    EXPECT_EQ(no_cover_summary(Language::en, true).back(),
              "What tavrin warned of above may be why: the board is not in the usual form (four "
              "blocks of each colour, values 0 to 4, 8 rows of 8).");
}

// The command line: nothing or one board file plans; the help in its three
// spellings; anything else starting with '-', or a second argument, is refused.
TEST(Request, OfTheArguments) {
    struct Case {
        // The arguments without the program's own name: an empty list means that nothing was
        // typed.
        std::vector<std::string> arguments;
        Asked asked;
        std::string board;
        // Empty unless the request is refused; the loop compares it, like the board, in every
        // case.
        std::string refusal;
    };
    // Option spellings must match whole: "-help" and "--help=me" are refused, and "/x.txt" is a
    // path although "/?" asks for help. "./-h" names a file because it does not start with '-'.
    // The number of arguments outranks their meaning, so "--help" with "-h" is refused rather than
    // answered with help. A refusal quotes the option in printable form, as "-\\x1B[2J" shows.
    const Case cases[] = {
        {{}, Asked::plan, "", ""},
        {{""}, Asked::plan, "", ""},
        {{"板/my board.txt"}, Asked::plan, "板/my board.txt", ""},
        {{"C:\\Users\\me\\输入最初格子1-8.txt"},
         Asked::plan,
         "C:\\Users\\me\\输入最初格子1-8.txt",
         ""},
        {{"./-h"}, Asked::plan, "./-h", ""},
        {{"/x.txt"}, Asked::plan, "/x.txt", ""},
        {{"-h"}, Asked::help, "", ""},
        {{"/?"}, Asked::help, "", ""},
        {{"--help"}, Asked::help, "", ""},
        {{"--version"}, Asked::version, "", ""},
        {{"-help"}, Asked::refused, "", "-help: no such option; pickup --help shows the usage"},
        {{"--help=me"},
         Asked::refused,
         "",
         "--help=me: no such option; pickup --help shows the usage"},
        {{"-\x1b[2J"},
         Asked::refused,
         "",
         "-\\x1B[2J: no such option; pickup --help shows the usage"},
        {{"a.txt", "b.txt"},
         Asked::refused,
         "",
         "takes one board file at most, got 2 arguments; pickup --help shows the usage"},
        {{"--help", "-h"},
         Asked::refused,
         "",
         "takes one board file at most, got 2 arguments; pickup --help shows the usage"},
    };
    for (const Case& c : cases) {
        // Indexing an empty list would be undefined, and the first case has no arguments.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        const Request r = request_of(Language::en, c.arguments);
        EXPECT_EQ(r.asked, c.asked) << shown;
        EXPECT_EQ(r.board, c.board) << shown;
        EXPECT_EQ(r.refusal, c.refusal) << shown;
    }
    EXPECT_EQ(request_of(Language::zh, {"-x"}).refusal, "-x：没有这个选项；pickup --help 显示用法");
}

// What a folder without the board holds that may be it: the name with its
// extension twice before a near name, a near name before the .txt files,
// never a result file, names printable and a long list cut short.
TEST(MissingBoard, HintNamesWhatMayBeTheBoard) {
    const std::string board = "输入最初格子1-8.txt";
    struct Case {
        std::string wanted;
        // Stands for the folder's listing, so no such folder has to exist. Hints name files in
        // this order.
        std::vector<std::string> names;
        Language lang;
        // Begins with its own separator, "; " or "；", so that it can continue a sentence.
        std::string hint;
    };
    // A kind of hint that applies keeps the later kinds out: a.txt goes unmentioned once a doubled
    // extension or a near name is found. The doubled extension need not repeat itself, as .txt.rtf
    // counts too. Near names may differ in case, blanks, a hyphen, the digits at the end or the
    // extension, but 输入格子.txt is too far off. Among the .txt files, board.TXT counts and 最后结果.txt,
    // the report's own name, does not. Six files give five names and "...".
    const Case cases[] = {
        {board, {}, Language::en, "; the folder holds no .txt file"},
        {board, {}, Language::zh, "；这个文件夹里没有 .txt 文件"},
        {board,
         {"a.txt", "输入最初格子1-8.txt.txt", "输入最初格子1-8.TXT"},
         Language::en,
         "; 输入最初格子1-8.txt.txt there has its extension twice (Windows hides extensions): "
         "rename it 输入最初格子1-8.txt"},
        {board,
         {"输入最初格子1-8.txt.rtf"},
         Language::zh,
         "；那里的 输入最初格子1-8.txt.rtf 扩展名重复了（Windows 会隐藏扩展名）：把它改名为 "
         "输入最初格子1-8.txt"},
        {board,
         {"a.txt", "输入最初格子1-8.TXT", "输入最初格子 1-8.txt", "输入最初格子.txt"},
         Language::en,
         "; a name near it there: 输入最初格子1-8.TXT, 输入最初格子 1-8.txt, 输入最初格子.txt"},
        {board,
         {"输入格子.txt", "输入最初格子1-8", "输入最初格子1-8.docx"},
         Language::en,
         "; a name near it there: 输入最初格子1-8, 输入最初格子1-8.docx"},
        {board,
         {"最后结果.txt", "所有块连接方式.txt", "最短连接方式.txt", "notes.png", "board.TXT",
          "plan.txt"},
         Language::en,
         "; the .txt files there: board.TXT, plan.txt"},
        {board,
         {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt"},
         Language::en,
         "; the .txt files there: 1.txt, 2.txt, 3.txt, 4.txt, 5.txt, ..."},
        {board, {"a\x1b[2J.txt"}, Language::en, "; the .txt files there: a\\x1B[2J.txt"},
        {"my board.txt",
         {"my board.txt.txt"},
         Language::en,
         "; my board.txt.txt there has its extension twice (Windows hides extensions): rename it "
         "my board.txt"},
        {"my board.txt",
         {"my-board.txt", "other.txt"},
         Language::en,
         "; a name near it there: my-board.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(missing_board_hint(c.lang, c.wanted, c.names), c.hint) << c.hint;
}

}  // namespace
}  // namespace planner::pickup
