// What the programs say: warnings on boards and plans out of the usual form
// (the output bytes stay what they were, the exit status 0), the real cause of
// a board written wrong and of an empty input after a failed stage, and the
// messages in Chinese.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "file_names.h"
#include "harness.h"

namespace {

using planner::FileName;

// One board or plan that is accepted with warnings: the input bytes come from input_fixture, and
// the program must still exit with 0 and write expected_fixture exactly. FileName entries are used
// through their utf8 spelling, both for the files in the folder and in the expected messages.
struct WarningCase {
    std::string name;
    std::string program;
    FileName input;
    FileName output;
    std::string input_fixture;          // tests/fixtures/<input_fixture>
    std::string expected_fixture;       // the output, the same as without the warnings
    // In the order the program prints them, without the prefix and the line end, which the test
    // adds.
    std::vector<std::string> warnings;  // each after "program: input: warning: "
    // GoogleTest finds this by argument-dependent lookup and prints the case's name when a test
    // fails, in place of the bytes of the struct.
    friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class Warnings : public testing::TestWithParam<WarningCase> {};

// Builds the whole expected standard error from the case and compares it in one piece, so a
// missing, extra or reordered warning fails as surely as a wrong word.
TEST_P(Warnings, OneLineEachThenTheUsualResult) {
    const WarningCase& c = GetParam();
    e2e::Scratch scratch;
    scratch.write(c.input.utf8, e2e::fixture(c.input_fixture));
    e2e::ProgramRun run = scratch.run(c.program);
    EXPECT_EQ(run.status, 0);
    std::string expected;
    for (const std::string& w : c.warnings)
        expected += c.program + ": " + c.input.utf8 + ": warning: " + w + "\n";
    EXPECT_EQ(run.stderr_text, expected);
    // read gives an optional, so an output file that was never written compares unequal and fails
    // the test here instead of ending it.
    EXPECT_EQ(scratch.read(c.output.utf8), e2e::fixture(c.expected_fixture));
}

// Starts with a space because it follows a value, as in "row 3, column 1: value 5". Being a plain
// pointer, it can only be joined with + to a std::string, hence the std::string(...) around the
// text before it.
const char* const kNoColour = " is no colour; a board cell holds 0 (empty) or 1 to 4";
// Shared by dunmere and planview, which read the same plan and must warn in the same words. The
// odd counts follow from a route of n cells picking up n - 2 blocks, its two ends left out: no
// cells give -2, one cell gives -1, and a full row of 8 cells gives 6.
const std::vector<std::string> kPlanWarnings = {
    "pair value 2 (red) has no route: the ranking shows it as color空0:0 and its instruction "
    "as 抓取颜色为空的-2个去空0",
    "pair value 3 (green) has a route of one cell: its instruction picks up -1 blocks"};

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits. Six blocks of one colour give a single warning, placed at the
// fifth block and giving the total, not a second one for the sixth. Faults in the number of values
// on a line are reported by the line of the file, because after a line of 9 values the rows of the
// board no longer match the lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, Warnings,
    testing::Values(
        WarningCase{"SixBlocksOfAColour",
                    "tavrin",
                    planner::kInitialGridFile,
                    planner::kConnectionsFile,
                    "fuzz/stage1/six_blocks.txt",
                    "odd/six_blocks.expected",
                    {"row 3, column 1: a fifth block of colour 1 (blue), 6 blocks in all; a board "
                     "holds four of each colour"}},
        WarningCase{"NegativeValues",
                    "tavrin",
                    planner::kInitialGridFile,
                    planner::kConnectionsFile,
                    "fuzz/stage1/negative_pair.txt",
                    "odd/negative_pair.expected",
                    {std::string("row 8, column 1: value -1") + kNoColour,
                     std::string("row 8, column 8: value -1") + kNoColour}},
        WarningCase{"ValuesOfNoColour",
                    "tavrin",
                    planner::kInitialGridFile,
                    planner::kConnectionsFile,
                    "fuzz/stage1/two_fives.txt",
                    "odd/two_fives.expected",
                    {std::string("row 3, column 1: value 5") + kNoColour,
                     std::string("row 3, column 8: value 5") + kNoColour}},
        WarningCase{"RowsOfOtherThanEightValues",
                    "tavrin",
                    planner::kInitialGridFile,
                    planner::kConnectionsFile,
                    "odd/nine_in_a_row.txt",
                    "odd/nine_in_a_row.expected",
                    {"line 3: 9 values on this line; a row of the board holds 8",
                     "line 5: 7 values on this line; a row of the board holds 8"}},
        WarningCase{"MoreThan64Values",
                    "tavrin",
                    planner::kInitialGridFile,
                    planner::kConnectionsFile,
                    "odd/after_the_board.txt",
                    "odd/after_the_board.expected",
                    {"line 9: more after the 64 values of the board, which is not read"}},
        WarningCase{"ReportOfAPlanWithoutSomeRoutes", "dunmere", planner::kShortestFile,
                    planner::kReportFile, "odd/shortest.txt", "odd/report.txt", kPlanWarnings},
        WarningCase{"PictureOfAPlanWithoutSomeRoutes", "planview", planner::kShortestFile,
                    planner::kPictureFile, "odd/shortest.txt", "odd/picture.svg", kPlanWarnings}),
    [](const auto& info) { return info.param.name; });

// A board with a typo: tavrin says where, and every later program says that
// its input is empty because the program before it wrote no result.
TEST(EmptyInput, LaterProgramsNameTheProgramBeforeThem) {
    // One folder serves all four programs, since each must meet what the failed runs before it
    // left there.
    e2e::Scratch scratch;
    // Sixteen values, the last of them a letter, so tavrin refuses the board.
    scratch.write(planner::kInitialGridFile.utf8, "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 q");
    EXPECT_EQ(scratch.run("tavrin").status, 1);
    const std::string rest = " did not write a result for this board (see its message)\n";
    // The order matters: dunmere and planview both read the file that kolbeck writes, so kolbeck
    // has to run, and fail, before them. In a folder where it had not run, that file would be
    // missing rather than empty, which is a different message.
    const std::pair<const char*, std::string> later[] = {
        {"kolbeck", "kolbeck: 所有块连接方式.txt: empty: tavrin" + rest},
        {"dunmere", "dunmere: 最短连接方式.txt: empty: kolbeck" + rest},
        {"planview", "planview: 最短连接方式.txt: empty: kolbeck" + rest}};
    for (const auto& [program, message] : later) {
        e2e::ProgramRun run = scratch.run(program);
        EXPECT_EQ(run.status, 1) << program;
        EXPECT_EQ(run.stderr_text, message);
    }
}

// The example board written as users get it wrong: tavrin (and pickup, on a
// board refused) names the real cause, in both languages, and refuses or reads
// the board as it always did.
struct CauseCase {
    std::string name;
    std::string input;
    // 1 for a board refused, 0 for one that is read, with or without a warning. Only the refused
    // ones are also tried with pickup.
    int status;
    std::string en;  // the line after "tavrin: 输入最初格子1-8.txt: "; empty for none
    std::string zh;
    friend void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }
};

class Cause : public testing::TestWithParam<CauseCase> {
  protected:
    // Runs tavrin on the case's board in one language and requires exactly the line given, or
    // silence when line is empty. The two tests below differ only in the language and the text
    // they pass in.
    void expect_line(planner::Language lang, const std::string& line) {
        e2e::Scratch scratch;
        scratch.write(planner::kInitialGridFile.utf8, GetParam().input);
        e2e::ProgramRun run = scratch.run("tavrin", lang);
        EXPECT_EQ(run.status, GetParam().status);
        EXPECT_EQ(run.stderr_text,
                  line.empty() ? "" : std::string("tavrin: 输入最初格子1-8.txt: ") + line + "\n");
        // The comparison with pickup is for refusals only, where nothing after tavrin has a say in
        // the messages.
        if (GetParam().status == 0) return;
        // A second, fresh folder, so that pickup sees the board alone and none of the files tavrin
        // has just left.
        e2e::Scratch chain;
        chain.write(planner::kInitialGridFile.utf8, GetParam().input);
        // Compared with tavrin's own output, prefix included: the line pickup prints for a refused
        // board begins with "tavrin: ", not "pickup: ".
        EXPECT_EQ(chain.run("pickup", lang).stderr_text, run.stderr_text) << "pickup refuses alike";
    }
};

TEST_P(Cause, InEnglish) {
    expect_line(planner::Language::en, GetParam().en);
}

TEST_P(Cause, InChinese) {
    expect_line(planner::Language::zh, GetParam().zh);
}

// The example board with every space replaced by with.
std::string board_with(const std::string& with) {
    std::string board;
    // Only spaces are replaced and line ends stay. With an empty string the first row "1 0 0 1 1 0
    // 0 0" becomes "10011000"; with a comma it is read as 1 followed by ",0,0,1,1,0,0,0", which is
    // why the error is expected at column 2.
    for (char c : e2e::fixture(e2e::kExampleBoard)) board += c == ' ' ? with : std::string(1, c);
    return board;
}

// The example board's first n lines.
std::string board_lines(int n) {
    std::string board = e2e::fixture(e2e::kExampleBoard);
    std::size_t end = 0;
    // Each turn moves end to just past the next line end, so n = 0 gives an empty string and n = 7
    // gives 56 values. n must not exceed the number of lines: a failed find returns npos, and npos
    // + 1 wraps to 0, which starts again from the top.
    for (int i = 0; i < n; ++i) end = board.find('\n', end) + 1;
    return board.substr(0, end);
}

// The example board with the first from on each line given replaced by to;
// an empty from appends to to the line.
std::string board_edited(std::initializer_list<std::tuple<int, std::string, std::string>> edits) {
    std::vector<std::string> lines;
    std::string board = e2e::fixture(e2e::kExampleBoard);
    // Collects the lines without their line ends; text after the last line end would be dropped.
    for (std::size_t start = 0, end; (end = board.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(board.substr(start, end - start));
    // A from that is not on its line makes find return npos, and replace then throws
    // std::out_of_range, so a mistaken edit fails loudly instead of testing the unedited board.
    for (const auto& [line, from, to] : edits) {
        std::string& text = lines[line - 1];
        if (from.empty())
            text += to;
        else
            text.replace(text.find(from), from.size(), to);
    }
    std::string edited;
    for (const std::string& line : lines) edited += line + "\n";
    return edited;
}

// The example board with row 2 given a blue block in its last cell.
std::string board_with_five_blues() {
    std::string board = e2e::fixture(e2e::kExampleBoard);
    // Counted from the line end before row 2, value k stands at offset 2k - 1, so the eighth is at
    // 15; this needs one-digit values one space apart. Row 1 holds three blue blocks, so the new
    // one is the fourth in reading order and the old one at row 3, column 2 becomes the fifth,
    // where the warning is expected.
    board[board.find('\n') + 15] = '1';
    return board;
}

const char* const kRunTogetherZh = "；数字之间要用空格或换行隔开";
// The endings here are appended to a finished message, so each begins with its own semicolon.
const char* const kNoMarksEn =
    "; separate the numbers by spaces or line ends, not by commas or other marks";
const char* const kNoMarksZh = "；数字之间要用空格或换行隔开，不能用逗号等符号";

INSTANTIATE_TEST_SUITE_P(
    Cases, Cause,
    testing::Values(
        CauseCase{"FiftySixValues", board_lines(7), 1,
                  "the file ends after 56 of the 64 values of a board, and colour 2 (red) has 2 "
                  "blocks (at row 7, column 3; row 7, column 8), colour 4 (yellow) has 2 blocks "
                  "(at row 4, column 4; row 7, column 2); every colour 1 to 4 needs four",
                  "文件在第 56 个数后就结束了，棋盘应有 64 个数；颜色 2（红）只有 2 块（第 7 "
                  "行第 3 列、第 7 行第 8 列），颜色 4（黄）只有 2 块（第 4 行第 4 列、第 7 行第 "
                  "2 列），颜色 1 到 4 每种都要 4 块"},
        CauseCase{"RowOfNineValues", board_edited({{2, "", " 0"}}), 1,
                  "colour 2 (red) has 3 blocks (at row 7, column 4; row 8, column 1; row 8, "
                  "column 8); every colour 1 to 4 needs four; likely cause: line 2 holds 9 "
                  "values, not 8; what follows the 64th value is not read: 1 block of colour 2 "
                  "(red) from line 8",
                  "颜色 2（红）只有 3 块（第 7 行第 4 列、第 8 行第 1 列、第 8 行第 8 列），颜色 1 "
                  "到 4 每种都要 4 块。可能的原因：文件第 2 行有 9 个数，不是 8 个；第 64 "
                  "个数之后不会读取：颜色 2（红）1 块（文件第 8 行起）"},
        CauseCase{"FiveTypedForAFour", board_edited({{4, "4", "5"}}), 1,
                  "colour 4 (yellow) has 3 blocks (at row 7, column 2; row 8, column 1; row 8, "
                  "column 6); every colour 1 to 4 needs four; likely cause: row 4, column 4 "
                  "holds 5, no colour code",
                  "颜色 4（黄）只有 3 块（第 7 行第 2 列、第 8 行第 1 列、第 8 行第 6 列），颜色 1 "
                  "到 4 每种都要 4 块。可能的原因：第 4 行第 4 列是 5，不是颜色代码"},
        CauseCase{"ThreeTypedForAFour", board_edited({{4, "4", "3"}}), 1,
                  "colour 4 (yellow) has 3 blocks (at row 7, column 2; row 8, column 1; row 8, "
                  "column 6); every colour 1 to 4 needs four; likely cause: colour 3 (green) has "
                  "5 blocks, more than four",
                  "颜色 4（黄）只有 3 块（第 7 行第 2 列、第 8 行第 1 列、第 8 行第 6 列），颜色 1 "
                  "到 4 每种都要 4 块。可能的原因：颜色 3（绿）有 5 块，多于 4 块"},
        CauseCase{"TwoColoursShort", board_edited({{1, "1", "0"}, {4, "4", "5"}}), 1,
                  "colour 1 (blue) has 3 blocks (at row 1, column 4; row 1, column 5; row 3, "
                  "column 2), colour 4 (yellow) has 3 blocks (at row 7, column 2; row 8, column "
                  "1; row 8, column 6); every colour 1 to 4 needs four; likely cause: row 4, "
                  "column 4 holds 5, no colour code",
                  "颜色 1（蓝）只有 3 块（第 1 行第 4 列、第 1 行第 5 列、第 3 行第 2 列），颜色 4"
                  "（黄）只有 3 块（第 7 行第 2 列、第 8 行第 1 列、第 8 行第 6 列），颜色 1 到 4 "
                  "每种都要 4 块。可能的原因：第 4 行第 4 列是 5，不是颜色代码"},
        CauseCase{"LetterAfterALongRow", board_edited({{1, "", " 0"}, {3, "3", "x"}}), 1,
                  "row 3, column 4: expected a number, found \"x\"; the cell is counted in "
                  "reading order, and line 1 holds 9 values, not 8",
                  "第 3 行第 4 列：应为数字，却是 \"x\"；格子按读取顺序计数，而文件第 1 行有 9 "
                  "个数，不是 8 个"},
        CauseCase{"DigitsRunTogether", board_with(""), 1,
                  "row 1, column 1: 10011000 is 8 digits run together; the numbers must be "
                  "separated by spaces or line ends",
                  std::string("第 1 行第 1 列：10011000 是连在一起的 8 个数字") + kRunTogetherZh},
        CauseCase{"Commas", board_with(","), 1,
                  std::string("row 1, column 2: expected a number, found \",0,0,1,1,0,0,0\"") +
                      kNoMarksEn,
                  std::string("第 1 行第 2 列：应为数字，却是 \",0,0,1,1,0,0,0\"") + kNoMarksZh},
        CauseCase{
            "ChineseCommasInGbk", board_with("\xa3\xac"), 1,
            std::string("row 1, column 2: expected a number, found \"，0，0，1，1，0，0，0\"") +
                kNoMarksEn,
            std::string("第 1 行第 2 列：应为数字，却是 \"，0，0，1，1，0，0，0\"") + kNoMarksZh},
        CauseCase{"Tabs", board_with("\t"), 0, "", ""},
        CauseCase{"FifthBlock", board_with_five_blues(), 0,
                  "warning: row 3, column 2: a fifth block of colour 1 (blue), 5 blocks in all; a "
                  "board holds four of each colour",
                  "警告：第 3 行第 2 列：颜色 1（蓝）的第 5 块，共 5 块；每种颜色应为 4 块"},
        CauseCase{"GbkUserDefinedPair", "1 1 1 1 \xa5\x4d", 1,
                  "row 1, column 5: expected a number, found \"\\xA5\\x4D\"",
                  "第 1 行第 5 列：应为数字，却是 \"\\xA5\\x4D\""},
        CauseCase{"RightToLeftOverride",
                  "1 1 x\xe2\x80\xae"
                  "9 1",
                  1, "row 1, column 3: expected a number, found \"x\\xE2\\x80\\xAE9\"",
                  "第 1 行第 3 列：应为数字，却是 \"x\\xE2\\x80\\xAE9\""},
        CauseCase{"NoBreakSpace",
                  "1\xc2\xa0"
                  "1",
                  1, "row 1, column 2: expected a number, found \"\\xC2\\xA01\"",
                  "第 1 行第 2 列：应为数字，却是 \"\\xC2\\xA01\""}),
    [](const auto& info) { return info.param.name; });

// Chinese messages, for a user whose language is Chinese (LANG=zh_CN.UTF-8).
struct ChineseCase {
    std::string name;
    std::string program;
    FileName input;
    // An empty string means no file at all, so a case with an empty input file cannot be written
    // this way.
    std::string bytes;  // the input file; none when empty
    std::string message;
    friend void PrintTo(const ChineseCase& c, std::ostream* os) { *os << c.name; }
};

class InChinese : public testing::TestWithParam<ChineseCase> {};

// Checks the message alone, not the exit status, because the cases mix failures with a mere
// warning.
TEST_P(InChinese, SaysItInChinese) {
    const ChineseCase& c = GetParam();
    e2e::Scratch scratch;
    if (!c.bytes.empty()) scratch.write(c.input.utf8, c.bytes);
    e2e::ProgramRun run = scratch.run(c.program, planner::Language::zh);
    EXPECT_EQ(run.stderr_text, c.program + ": " + c.input.utf8 + ": " + c.message + "\n");
}

// The Warning board has only 5 + 4 + 4 + 4 = 17 values, yet no colour is short of four, so the
// fifth blue block is all that is reported. ValueMissing stops after 3 values, so the fourth, at
// row 1, column 4, is the one named. The full-width digit is given as GBK bytes and expected back
// as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, InChinese,
    testing::Values(
        ChineseCase{"MissingFile", "tavrin", planner::kInitialGridFile, "",
                    "无法读取：没有这个文件"},
        ChineseCase{"FullWidthDigit", "tavrin", planner::kInitialGridFile, "1 1 1 1 \xa3\xb1 2",
                    "第 1 行第 5 列：应为数字，却是 "
                    "\"１\"（这是全角字符：数字、正负号和空格要用半角输入）"},
        ChineseCase{"Warning", "tavrin", planner::kInitialGridFile,
                    "1 1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4",
                    "警告：第 1 行第 5 列：颜色 1（蓝）的第 5 块，共 5 块；每种颜色应为 4 块"},
        ChineseCase{"NoSolution", "kolbeck", planner::kConnectionsFile, "No solution.\r\n",
                    "内容是 \"No solution.\"：tavrin 没有为这个棋盘找到铺满方式，没有可缩短的连接"},
        ChineseCase{"ValueMissing", "dunmere", planner::kShortestFile, "1 2 3",
                    "标记图第 1 行第 4 列：缺少数值，文件在第 3 个数后结束，应有 192 个"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
