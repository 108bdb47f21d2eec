/*
 * Feeds fixed boards through stage one and compares each step with expected values: codes read
 * from text, first blocks raised, partner choices numbered, covers searched and bytes written.
 * Text goes to read_initial_grid, which yields codes with warnings or a refusal; mark_first_blocks
 * turns accepted codes into a MarkedBoard, which solve searches, while process runs the same way
 * from text to bytes. The last group skips reading and pairing and hands marked grids straight to
 * first_cover, with the exact search as judge. Most groups are tables made of a case struct, one
 * TEST_P body and an instantiation, so a new case is a new entry. Many entries are built from the
 * shared kRows or kFourOfEach, and changing either shifts the cells and counts that the expected
 * messages spell out.
 */
#include "tavrin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "exact_search.h"
#include "grid_of.h"
#include "grid_text.h"
#include "invariants.h"
#include "search.h"

namespace planner::stage1 {
namespace {

// Turns text that must be accepted into a marked board. A refusal is reported with EXPECT_EQ
// because gtest's ASSERT macros need a function returning void; marking therefore still runs after
// such a failure, and later mismatches in the same test may only follow from it.
MarkedBoard read_ok(const std::string& text) {
    const BoardAsRead grid = read_initial_grid(text);
    EXPECT_EQ(grid.refusal, "");
    return mark_first_blocks(grid);
}

// --- Reading and marking --------------------------------------------------------

TEST(ReadInitialGrid, KeepsTheCodesAsWrittenAndMarkingRaisesTheFirstBlockOfEveryPositiveCode) {
    // Colour 4 stands at both ends of the first two rows, so its blocks in reading order are
    // (0,0), (0,7), (1,0) and (1,7). The first becomes 4 + 4 = 8, while (1,0) stays 4 and is entry
    // 2 of color[4].
    const std::string text =
        "4 3 0 0 0 0 0 4  4 3 0 0 0 0 0 4  1 0 0 0 0 0 0 0  1 0 0 0 0 0 0 0"
        " 1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2  3 0 0 0 0 0 0 3";
    // The codes are checked before marking: the cell that reads 4 here is the one that holds 8 in
    // the marked grid.
    EXPECT_EQ(read_initial_grid(text).codes[0][0], 4);
    MarkedBoard board = read_ok(text);
    EXPECT_EQ(board.mp[0][0], 8);
    EXPECT_EQ(board.mp[0][1], 7);
    EXPECT_EQ(board.mp[2][0], 5);
    EXPECT_EQ(board.mp[5][0], 6);
    EXPECT_EQ(board.mp[1][0], 4);
    // ASSERT rather than EXPECT, because the next line indexes entry 2 and must not run on a
    // shorter list.
    ASSERT_EQ(board.color[4].size(), 4u);
    EXPECT_EQ(board.color[4][2], (Cell{1, 0}));
}

TEST(ReadInitialGrid, ValuesFiveToNineAreCountedAndRaisedNegativesAreNot) {
    // The first sixteen values fill rows 0 and 1, so the extra ones start at mp[2][0]. The first 6
    // becomes 10 and the second stays 6; the single 9 is the first of its code and becomes 13; -1
    // is left as it is.
    std::string text = "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 6 6 -1 -1 9";
    MarkedBoard board = read_ok(text);
    EXPECT_EQ(board.mp[2][0], 10);
    EXPECT_EQ(board.mp[2][1], 6);
    EXPECT_EQ(board.mp[2][2], -1);
    EXPECT_EQ(board.mp[2][4], 13);
    EXPECT_EQ(board.color[6].size(), 2u);
}

TEST(ReadInitialGrid, ByteOrderMarkIsSkippedAndTrailingCellsMayBeLeftOff) {
    // Line ends separate values but do not start a new board row. The four lines of four fill rows
    // 0 and 1, so the last 4 is the sixteenth value, at mp[1][7], and the 48 cells after it read
    // as 0. The byte order mark is a literal of its own, since a hex escape would otherwise take
    // the digit after it as part of itself.
    MarkedBoard board = read_ok(
        "\xef\xbb\xbf"
        "1 1 1 1\r\n2 2 2 2\r\n3 3 3 3\r\n4 4 4 4");
    EXPECT_EQ(board.mp[0][0], 5);
    EXPECT_EQ(board.mp[1][7], 4);
    EXPECT_EQ(board.mp[7][7], 0);
}

// One text and the refusal it must give, compared in full. Two suites share this type,
// ReadInitialGridRejects and RefusalCauses.
struct BadGrid {
    // Becomes part of the gtest test name, so it must be unique within its instantiation and hold
    // only letters, digits or underscores.
    std::string name;
    std::string text;
    std::string message;
};

class ReadInitialGridRejects : public testing::TestWithParam<BadGrid> {};

// The cell that a message names at its start ("row 3, column 2: ..."), if any.
std::optional<Cell> cell_named(const std::string& message) {
    int row = 0, col = 0;
    // sscanf returns how many numbers it converted, so 2 means that both row and column were read.
    // A message that starts otherwise, such as "colour 3 (green) has 3 blocks", converts none and
    // names no cell, even though cells are listed further on.
    if (std::sscanf(message.c_str(), "row %d, column %d:", &row, &col) != 2) return std::nullopt;
    // Messages count from 1 and Cell counts from 0: "row 3, column 2:" gives Cell{2, 1}.
    return Cell{row - 1, col - 1};
}

TEST_P(ReadInitialGridRejects, WithAMessageNamingTheFaultAndItsCell) {
    const BoardAsRead grid = read_initial_grid(GetParam().text);
    EXPECT_EQ(grid.refusal, GetParam().message);
    // Both sides are optional, so this also requires at_fault to be empty when the message is
    // about the whole board, as it is for a missing block or an empty file.
    EXPECT_EQ(grid.at_fault, cell_named(GetParam().message));
    // A refused text must carry its refusal alone, with no warnings collected before the fault was
    // met.
    EXPECT_TRUE(grid.warnings.empty());
}

// Four blocks of each colour, enough to pass the count of blocks. They fill rows 1 and 2, so what
// a case appends begins at row 3, column 1; the space at the end keeps it from running into the
// last 4.
const std::string kFourOfEach = "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 ";

// n values 0, each after a space.
std::string zeros(int n) {
    // The space goes before each 0 so that the result can follow a text ending in a digit. In
    // ThreeBluesIn64Values, 16 values and zeros(48) make the full 64, and the refusal then says
    // nothing about the text ending early.
    std::string text;
    for (int i = 0; i < n; ++i) text += " 0";
    return text;
}

// Ends the refusals of digits run together, while the next constant ends those where the
// unexpected text begins with a comma, semicolon, point or the like. A stray letter or a lone sign
// gets neither ending.
const std::string kSeparated = "; the numbers must be separated by spaces or line ends";
const std::string kNoMarks =
    "; separate the numbers by spaces or line ends, not by commas or other marks";
const std::string kNoValues =
    "the file holds no values; a board is 64 values, 0 to 4, row by row from the top";

// The expected cell follows from the number of values before the fault. In HexPrefixStopsAtX the 0
// is read as the seventeenth value, row 3, column 1, and "x1" is refused at column 2. The entries
// also fix which message wins: 10 is made of digits that are cell codes and counts as run
// together, while 57 and the signed +10 are above 9. Utf16Text passes its length of 6 because the
// text holds zero bytes, at the first of which a std::string built from the bare literal would
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInitialGridRejects,
    testing::Values(
        BadGrid{"LetterAtTenthValue", "1 1 1 1 2 2 2 2 3 x 3 3 4 4 4 4",
                "row 2, column 2: expected a number, found \"x\""},
        BadGrid{"HexPrefixStopsAtX", kFourOfEach + "0x1",
                "row 3, column 2: expected a number, found \"x1\""},
        BadGrid{"LoneSign", kFourOfEach + "- 1", "row 3, column 1: expected a number, found \"-\""},
        BadGrid{"Utf16Text",
                std::string("\xff\xfe"
                            "1\0 \0",
                            6),
                "row 1, column 1: expected a number, found \"\\xFF\\xFE1\\x00\""},
        BadGrid{"ValueAboveNine", kFourOfEach + "0 0 57", "row 3, column 3: value 57 is above 9"},
        BadGrid{"SignedValueAboveNine", kFourOfEach + "0 0 +10",
                "row 3, column 3: value +10 is above 9"},
        BadGrid{"Saturated", kFourOfEach + "99999999999",
                "row 3, column 1: value 99999999999 is above 9"},
        BadGrid{"LongNumberCutShort", kFourOfEach + "0 +0000000000000000000000000012",
                "row 3, column 2: value +00000000000000000000000... is above 9"},
        BadGrid{"TwoCellsRunTogether", kFourOfEach + "0 0 10",
                "row 3, column 3: 10 is 2 digits run together" + kSeparated},
        BadGrid{"RowRunTogether", "10011000\r\n00000000\r\n",
                "row 1, column 1: 10011000 is 8 digits run together" + kSeparated},
        BadGrid{
            "BoardRunTogetherIsCut", "1001100000000000" + std::string(48, '0'),
            "row 1, column 1: 100110000000000000000000... is 64 digits run together" + kSeparated},
        BadGrid{"Commas", "1,0,0,1,1,0,0,0",
                "row 1, column 2: expected a number, found \",0,0,1,1,0,0,0\"" + kNoMarks},
        BadGrid{"CommaAndSpace", "1, 0",
                "row 1, column 2: expected a number, found \",\"" + kNoMarks},
        BadGrid{"Semicolons", "1;0", "row 1, column 2: expected a number, found \";0\"" + kNoMarks},
        BadGrid{"DecimalPoint", kFourOfEach + "1.5",
                "row 3, column 2: expected a number, found \".5\"" + kNoMarks},
        BadGrid{"ChineseCommaInUtf8", "1，0",
                "row 1, column 2: expected a number, found \"，0\"" + kNoMarks},
        BadGrid{"ChineseCommasInGbk",
                "1\xa3\xac"
                "0\xa1\xa2"
                "0",
                "row 1, column 2: expected a number, found \"，0、0\"" + kNoMarks},
        BadGrid{"EmptyFile", "", kNoValues},
        BadGrid{"OnlyAMarkAndWhitespace", "\xef\xbb\xbf \r\n\t", kNoValues},
        BadGrid{"ThreeGreens", "1 1 1 1 2 2 2 2 3 3 3 4 4 4 4",
                "the file ends after 15 of the 64 values of a board, and colour 3 (green) has 3 "
                "blocks (at row 2, column 1; row 2, column 2; row 2, column 3); every colour 1 "
                "to 4 needs four"},
        BadGrid{"OneYellow", "1 1 1 1 2 2 2 2 3 3 3 3 4",
                "the file ends after 13 of the 64 values of a board, and colour 4 (yellow) has 1 "
                "block (at row 2, column 5); every colour 1 to 4 needs four"},
        BadGrid{"ThreeBluesIn64Values", "1 1 1 0 2 2 2 2 3 3 3 3 4 4 4 4" + zeros(48),
                "colour 1 (blue) has 3 blocks (at row 1, column 1; row 1, column 2; row 1, column "
                "3); every colour 1 to 4 needs four"}),
    [](const testing::TestParamInfo<BadGrid>& info) { return info.param.name; });

// --- Warnings ------------------------------------------------------------------

// The example board's eight rows.
const std::vector<std::string> kRows = {"1 0 0 1 1 0 0 0", "0 0 0 0 0 0 0 0", "0 1 3 0 0 0 0 0",
                                        "0 0 0 4 3 3 3 0", "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0",
                                        "0 4 2 0 0 0 0 2", "4 0 0 0 0 4 2 2"};

// The rows joined by a line end, with row n (1..8) replaced where asked.
std::string board(const std::string& end = "\r\n", int changed = 0, const std::string& row = "") {
    std::string text;
    for (int n = 1; n <= 8; ++n) text += (n == changed ? row : kRows[n - 1]) + end;
    return text;
}

// A text that must be accepted, with the exact warnings it draws; an empty list means that it must
// draw none.
struct WarningCase {
    std::string name;
    std::string text;
    std::vector<std::string> warnings;
    // gtest finds this by argument-dependent lookup and prints the case by its name, where it
    // would otherwise dump the bytes of the struct.
    friend void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }
};

class InitialGridWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(InitialGridWarnings, NameEachFindingOnce) {
    const BoardAsRead grid = read_initial_grid(GetParam().text);
    // Stops here on a refusal, where a comparison of warnings would only add noise.
    ASSERT_EQ(grid.refusal, "");
    // Whole lists are compared, so order, wording and number of the warnings all count: a finding
    // reported twice fails.
    EXPECT_EQ(grid.warnings, GetParam().warnings);
}

std::string one_value_a_line() {
    std::string text;
    // Going character by character works because each value in kRows is a single digit; a signed
    // or longer value would be torn over several lines.
    for (const std::string& row : kRows)
        for (char c : row)
            if (c != ' ') text += std::string(1, c) + "\n";
    return text;
}

const std::string kNine = "9 values on this line; a row of the board holds 8";

INSTANTIATE_TEST_SUITE_P(
    Cases, InitialGridWarnings,
    testing::Values(
        WarningCase{"UsualBoard", board(), {}}, WarningCase{"AllOnOneLine", board(" "), {}},
        WarningCase{"OneValueALine", one_value_a_line(), {}},
        WarningCase{"NineValuesInARowWithCrOnlyLineEnds",
                    board("\r", 8, "4 0 0 0 0 4 2 2 0"),
                    {"line 8: " + kNine,
                     "line 8: more after the 64 values of the board, which is "
                     "not read"}},
        WarningCase{"ShortRowsAndAnEmptyLine",
                    "\xef\xbb\xbf" + board("\n", 2, "0 0 0 0\n\n0 0 0 0"),
                    {"line 2: 4 values on this line; a row of the board holds 8",
                     "line 4: 4 values on this line; a row of the board holds 8"}},
        WarningCase{"TextAfterTheBoardOnItsLastLine",
                    board("\n", 8, "4 0 0 0 0 4 2 2 end"),
                    {"line 8: more after the 64 values of the board, which is not read"}},
        WarningCase{"EndOfTextMarkEndsTheFile", board() + "\x1a" + "7 7 7", {}},
        WarningCase{"ValuesOfNoColour",
                    board("\n", 2, "0 9 0 -3 0 0 +5 0"),
                    {"row 2, column 2: value 9 is no colour; a board cell holds 0 (empty) or 1 "
                     "to 4",
                     "row 2, column 4: value -3 is no colour; a board cell holds 0 (empty) or 1 "
                     "to 4",
                     "row 2, column 7: value +5 is no colour; a board cell holds 0 (empty) or 1 "
                     "to 4"}},
        WarningCase{"SevenBlocksOfAColour",
                    board("\n", 6, "3 3 0 3 0 0 0 0"),
                    {"row 6, column 1: a fifth block of colour 3 (green), 7 blocks in all; a "
                     "board holds four of each colour"}}),
    [](const auto& info) { return info.param.name; });

// --- What a refusal names besides its fault -------------------------------------------

class RefusalCauses : public testing::TestWithParam<BadGrid> {};

TEST_P(RefusalCauses, NameWhatMostLikelyMadeTheBoardWrong) {
    // Compares the refusal alone; at_fault and the warnings are left to the suites above.
    EXPECT_EQ(read_initial_grid(GetParam().text).refusal, GetParam().message);
}

// What is left when one of the two reds in row 8 is taken from the usual board.
const std::string kRedShort =
    "colour 2 (red) has 3 blocks (at row 7, column 3; row 7, column 8; row 8, column 8); every "
    "colour 1 to 4 needs four";

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalCauses,
    testing::Values(
        BadGrid{"OneValueALineHasNoRows", one_value_a_line().replace(0, 1, "0"),
                "colour 1 (blue) has 3 blocks (at row 1, column 4; row 1, column 5; row 3, "
                "column 2); every colour 1 to 4 needs four"},
        BadGrid{"BlockPastTheBoardOnALaterLine", board("\n", 8, "4 0 0 0 0 4 0 2") + "2\n",
                kRedShort + "; likely cause: what follows the 64th value is not read: 1 block of "
                            "colour 2 (red) from line 9"},
        BadGrid{"NoColourCodesNamedTwoThenCounted", board("\n", 8, "4 0 0 0 0 4 5 2") + "",
                "colour 2 (red) has 3 blocks (at row 7, column 3; row 7, column 8; row 8, column "
                "8); every colour 1 to 4 needs four; likely cause: row 8, column 7 holds 5, no "
                "colour code"},
        BadGrid{"ManyValuesOfNoColour", board("\n", 5, "5 6 7 8 9 0 0 0").replace(0, 1, "0"),
                "colour 1 (blue) has 3 blocks (at row 1, column 4; row 1, column 5; row 3, "
                "column 2); every colour 1 to 4 needs four; likely cause: row 5, column 1 holds "
                "5, no colour code; row 5, column 2 holds 6, no colour code (and 3 more)"},
        BadGrid{"NoteOnTheLinesBeforeTheFaultOnly", "1 1 1 1 2 2 2 2 3\n3 3 x 3\n",
                "row 2, column 4: expected a number, found \"x\"; the cell is counted in reading "
                "order, and line 1 holds 9 values, not 8"},
        BadGrid{"NoNoteWhenTheLinesBeforeHoldEight", "1 1 1 1 2 2 2 2\n3 3 x 3 3\n",
                "row 2, column 3: expected a number, found \"x\""},
        BadGrid{"NoNoteOnTheFirstLine", "1 1 x 1 2 2 2 2 3\n3 3 3 3\n",
                "row 1, column 3: expected a number, found \"x\""}),
    [](const testing::TestParamInfo<BadGrid>& info) { return info.param.name; });

TEST(RefusalCauses, LeftOutWhereTheyWouldMakeTheMessageTooLong) {
    // Three blocks of each colour, so all four colours are reported with their cells, which
    // already makes a long message.
    std::string text = "1 1 1 2 2 2 3 3 3 4 4 4\n";
    // Seven lines of seven values bring the count to 12 + 49 = 61, and each line opens with a long
    // value that is no colour.
    for (int line = 0; line < 7; ++line) text += "-1000000000000000000000000 0 0 0 0 0 0\n";
    text += "0 0 0\n1\n2\n3\n4\n";
    for (Language lang : {Language::en, Language::zh})
        EXPECT_LE(read_initial_grid(text, lang).refusal.size(), kMaxRefusalBytes);
    // In English the four colours leave room for the rows, not for the values of no colour.
    EXPECT_TRUE(
        read_initial_grid(text).refusal.ends_with("; likely cause: line 1 holds 12 values, not 8; "
                                                  "line 2 holds 7 values, not 8 (and 7 more)"));
}

// The fifth block a warning names: the latest of the colour's blocks set on
// the page, else the fifth in reading order.
TEST(ReadInitialGrid, FifthBlockIsTheOneSetLastWhereTheCellsSetAreGiven) {
    // The greens in reading order are (2,1), (2,7), (3,3), (4,5), (4,6) and (4,7), counted from 1,
    // so the fifth is row 4, column 6.
    const std::string text =
        board("\n", 2, "3 0 0 0 0 0 3 0");  // greens: (2,1) (2,7) and four more
    struct Case {
        // Cells set on the page, counted from 0, the latest first.
        std::vector<Cell> placed;
        const char* named;
    };
    // The list is searched from its front. In the third case (0,0) is passed over, then (1,0)
    // holds green and is named, although (1,6) further back is green too. With no cell given, or
    // none that holds green, the fifth in reading order is named.
    const Case cases[] = {
        {{}, "row 4, column 6"},
        {{{1, 6}}, "row 2, column 7"},
        {{{0, 0}, {1, 0}, {1, 6}}, "row 2, column 1"},  // (1,1) holds blue, not green
        {{{5, 5}}, "row 4, column 6"},                  // an empty cell
    };
    for (const Case& c : cases) {
        const BoardAsRead grid = read_initial_grid(text, Language::en, Source::cells, c.placed);
        // Guards the index 0 below; the six greens must give a single warning, not one for each
        // block past the fourth.
        ASSERT_EQ(grid.warnings.size(), 1u);
        EXPECT_TRUE(grid.warnings[0].starts_with(std::string(c.named) + ": a fifth block"))
            << grid.warnings[0];
    }
}

// --- Pairing -----------------------------------------------------------------------

// The partners of colours 1 to 4 (their index among the colour's blocks).
std::array<int, kColours> partners(PartnerChoice choice) {
    // Entry 0 belongs to colour 1. Partners run from 1 to 3, since index 0 is the colour's first
    // block, the one being paired.
    return {choice.partner(1), choice.partner(2), choice.partner(3), choice.partner(4)};
}

TEST(PartnerChoice, EightyOneChoicesInNestedOrder) {
    using Partners = std::array<int, kColours>;
    // An attempt is a number of four base-3 digits, colour 1 the highest (27) and colour 4 the
    // lowest (1), and a partner is its digit plus 1. Attempt 3 is 0010 in base 3, hence {1, 1, 2,
    // 1}; attempt 80 is 2222, hence {3, 3, 3, 3}.
    EXPECT_EQ(partners(PartnerChoice(0)), (Partners{1, 1, 1, 1}));
    EXPECT_EQ(partners(PartnerChoice(1)), (Partners{1, 1, 1, 2}));
    EXPECT_EQ(partners(PartnerChoice(3)), (Partners{1, 1, 2, 1}));
    EXPECT_EQ(partners(PartnerChoice(27)), (Partners{2, 1, 1, 1}));
    EXPECT_EQ(partners(PartnerChoice(80)), (Partners{3, 3, 3, 3}));
}

// The next partner of a colour is the next attempt of that digit, the other
// colours' partners unchanged.
TEST(PartnerChoice, NextPartnerOfAColourChangesItsDigitAlone) {
    // A step adds the weight of the colour's digit: 27, 9, 3 or 1 for colours 1 to 4. The calls
    // here start from a digit of 0 or 1, so none carries into another colour.
    EXPECT_EQ(PartnerChoice(0).with_next_partner(1).attempt(), 27);
    EXPECT_EQ(PartnerChoice(27).with_next_partner(1).attempt(), 54);
    EXPECT_EQ(PartnerChoice(54).with_next_partner(3).attempt(), 57);
    EXPECT_EQ(PartnerChoice(57).with_next_partner(4).attempt(), 58);
    // 58 + 9 = 67, which is 2111 in base 3: colour 2 moves to its second partner and the others
    // stay.
    EXPECT_EQ(partners(PartnerChoice(58).with_next_partner(2)), (std::array{3, 2, 2, 2}));
}

// --- Search and driver --------------------------------------------------------------

struct SolveCase {
    std::string name;
    std::string initial;          // initial grid text
    std::string output;           // expected all-connections file, line ends as "\n"
    int attempt = -1;             // the partner choice that succeeds (0..80), -1 for none
    bool enters_no_cell = false;  // every attempt ends before the search enters a cell
};

std::string with_crlf(const std::string& text) {
    std::string out;
    // Lets the expected outputs be written with "\n" while the comparison is still made on the
    // exact line ends that are written.
    for (char c : text) out += c == '\n' ? std::string(kLineEnd) : std::string(1, c);
    return out;
}

class Solve : public testing::TestWithParam<SolveCase> {};

TEST_P(Solve, WritesTheFirstCoverOrNoSolution) {
    // The board is run twice: process gives the bytes written, and solve gives the attempt and the
    // node count, which the bytes do not show.
    StageOutput out = process(GetParam().initial);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.bytes, with_crlf(GetParam().output));
    Result result = solve(read_ok(GetParam().initial));
    EXPECT_EQ(result.attempt, GetParam().attempt);
    if (GetParam().enters_no_cell) {
        // Zero nodes proves that each attempt was given up before a cell was entered; "No
        // solution." alone could also come after a long search.
        EXPECT_EQ(result.nodes, 0);
    }
}

const char* const kNoSolution = "No solution.\n";

// An expected output is the marked grid of the attempt that succeeds, an empty line, then its
// cover, with a space after each value. Both blocks of a raised pair show the raised value: in
// SecondPartnerChoice attempt 1 gives yellow its third block, so 8 stands at (0,0) and (1,0), and
// 4 stays at (0,7) and (1,7). Changing a board means working out both grids and the attempt again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Solve,
    testing::Values(
        // The first cover of attempt (2,2,2,2): connections built in reading order of
        // their first endpoints, each trying right, left, down, up.
        SolveCase{"FirstCoverInTrialOrder",
                  "1 0 0 1 1 0 0 0  0 0 0 0 0 0 0 0  0 1 3 0 0 0 0 0  0 0 0 4 3 3 3 0"
                  " 0 0 0 0 0 0 0 0  0 0 0 0 0 0 0 0  0 4 2 0 0 0 0 2  4 0 0 0 0 4 2 2",
                  "5 0 0 5 1 0 0 0 \n0 0 0 0 0 0 0 0 \n0 1 7 0 0 0 0 0 \n0 0 0 8 7 3 3 0 \n"
                  "0 0 0 0 0 0 0 0 \n0 0 0 0 0 0 0 0 \n0 8 6 0 0 0 0 6 \n4 0 0 0 0 4 2 2 \n\n"
                  "5 5 5 5 1 1 1 1 \n1 1 1 1 1 1 1 1 \n1 1 7 7 7 7 7 7 \n8 8 8 8 7 3 3 7 \n"
                  "8 8 8 8 7 7 7 7 \n8 8 8 8 6 6 6 6 \n8 8 6 6 6 6 6 6 \n4 4 4 4 4 4 2 2 \n\n",
                  0},
        // Attempt (2,2,2,2) ends at once (the start cell is walled in); (2,2,2,3) succeeds.
        SolveCase{"SecondPartnerChoice",
                  "4 3 0 0 0 0 0 4  4 3 0 0 0 0 0 4  1 0 0 0 0 0 0 0  1 0 0 0 0 0 0 0"
                  " 1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2  3 0 0 0 0 0 0 3",
                  "8 7 0 0 0 0 0 4 \n8 7 0 0 0 0 0 4 \n5 0 0 0 0 0 0 0 \n5 0 0 0 0 0 0 0 \n"
                  "1 0 0 0 0 0 0 1 \n6 0 0 0 0 0 0 6 \n2 0 0 0 0 0 0 2 \n3 0 0 0 0 0 0 3 \n\n"
                  "8 7 7 7 7 7 7 4 \n8 7 7 7 7 7 7 4 \n5 5 5 5 5 5 5 5 \n5 5 5 5 5 5 5 5 \n"
                  "1 1 1 1 1 1 1 1 \n6 6 6 6 6 6 6 6 \n2 2 2 2 2 2 2 2 \n3 3 3 3 3 3 3 3 \n\n",
                  1},
        // Four blocks keep the colour code and are joined as two connections of value 1.
        SolveCase{"SixBlocksOfAColour",
                  "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2"
                  " 2 0 0 0 0 0 0 2  3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4",
                  "5 0 0 0 0 0 0 5 \n1 0 0 0 0 0 0 1 \n1 0 0 0 0 0 0 1 \n6 0 0 0 0 0 0 6 \n"
                  "2 0 0 0 0 0 0 2 \n7 0 0 0 0 0 0 7 \n3 0 0 0 0 0 0 3 \n8 0 0 8 4 0 0 4 \n\n"
                  "5 5 5 5 5 5 5 5 \n1 1 1 1 1 1 1 1 \n1 1 1 1 1 1 1 1 \n6 6 6 6 6 6 6 6 \n"
                  "2 2 2 2 2 2 2 2 \n7 7 7 7 7 7 7 7 \n3 3 3 3 3 3 3 3 \n8 8 8 8 4 4 4 4 \n\n",
                  0},
        // Two cells of one negative value are joined like any pair.
        SolveCase{"NegativePair",
                  "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                  " 3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4  -1 0 0 0 0 0 0 -1",
                  "5 0 0 0 0 0 0 5 \n1 0 0 0 0 0 0 1 \n6 0 0 0 0 0 0 6 \n2 0 0 0 0 0 0 2 \n"
                  "7 0 0 0 0 0 0 7 \n3 0 0 0 0 0 0 3 \n8 0 0 8 4 0 0 4 \n-1 0 0 0 0 0 0 -1 \n\n"
                  "5 5 5 5 5 5 5 5 \n1 1 1 1 1 1 1 1 \n6 6 6 6 6 6 6 6 \n2 2 2 2 2 2 2 2 \n"
                  "7 7 7 7 7 7 7 7 \n3 3 3 3 3 3 3 3 \n8 8 8 8 4 4 4 4 \n"
                  "-1 -1 -1 -1 -1 -1 -1 -1 \n\n",
                  0},
        // A single cell of a negative value can never be joined.
        SolveCase{"LoneNegative",
                  "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                  " 3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4  -1 0 0 0 0 0 0 0",
                  kNoSolution},
        // The first block of a code 5 to 9 gains 4 and has no partner: nothing joins it.
        SolveCase{"ValueFiveToNine",
                  "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                  " 3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4  9 0 0 0 0 0 0 9",
                  kNoSolution},
        // A fifth block keeps the colour code: three cells hold that pair value.
        SolveCase{"FiveBlocksOfAColour",
                  "1 0 0 0 0 0 0 1  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2  2 0 0 0 0 0 0 2"
                  " 3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4  1 0 0 0 0 0 0 0",
                  kNoSolution},
        // The start cell has only endpoints of other values as neighbours in every choice.
        SolveCase{"BlockedStartCell",
                  "1 2 0 0 0 0 0 1  3 0 0 0 0 0 0 1  2 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2"
                  " 3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 0  4 0 0 4 4 0 0 4  0 0 0 0 0 0 0 0",
                  kNoSolution, -1, true}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

// --- The search on its own -------------------------------------------------------------

struct CoverCase {
    std::string name;
    // Already holds pair values, 5 to 8 for raised pairs. Setting them directly allows grids that
    // pairing four blocks a colour would not give, such as a pair value on one cell.
    std::string marked;
    bool found;
};

class FirstCover : public testing::TestWithParam<CoverCase> {};

// The cover found is the exact search's, and its cells split into chains that
// join the endpoints of every pair value.
TEST_P(FirstCover, FindsTheFirstCoverOnlyWhenEveryEndpointCanBeJoined) {
    const MarkedGrid mp = grid_of<MarkedGrid>(GetParam().marked);
    // Fresh for each case: both carry what was learnt from one search into the next, which is
    // meant for the partner choices of a single board.
    FailedStates failed;
    Frontier frontier;
    Cover cover = first_cover(mp, Options{}, failed, frontier);
    EXPECT_EQ(cover.found, GetParam().found);
    std::optional<CoverGrid> exact = exact::first_cover(mp);
    // Must stop on a mismatch, because *exact is read below whenever a cover was found.
    ASSERT_EQ(exact.has_value(), cover.found);
    if (!cover.found) return;
    EXPECT_EQ(cover.path, *exact);
    // An independent check of the cover itself, which would still catch a fault that both searches
    // share.
    EXPECT_EQ(check::cover_chains(mp, cover.path), "");
}

// RowPairs has a direct answer, each value running along its own row. The one-cell and three-cell
// entries fail because an endpoint is left without a partner. In UnreachableEmptyCell the corner
// (7,7) touches only an 8 and a 4, yet an empty cell lies inside a connection and needs two
// neighbours of the same one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstCover,
    testing::Values(CoverCase{"RowPairs",
                              "5 0 0 0 0 0 0 5  1 0 0 0 0 0 0 1  6 0 0 0 0 0 0 6  2 0 0 0 0 0 0 2"
                              " 7 0 0 0 0 0 0 7  3 0 0 0 0 0 0 3  8 0 0 0 0 0 0 8  4 0 0 0 0 0 0 4",
                              true},
                    CoverCase{"PairValueOnOneCell",
                              "5 0 0 0 0 0 0 5  1 0 0 0 0 0 0 0  6 0 0 0 0 0 0 6  2 0 0 0 0 0 0 2"
                              " 7 0 0 0 0 0 0 7  3 0 0 0 0 0 0 3  8 0 0 0 0 0 0 8  4 0 0 0 0 0 0 4",
                              false},
                    CoverCase{"PairValueOnThreeCells",
                              "5 0 0 0 0 0 0 5  1 0 0 0 0 0 0 1  6 0 0 0 0 0 0 6  2 0 0 0 0 0 0 2"
                              " 7 0 0 0 0 0 0 7  3 0 0 0 0 0 0 3  8 0 0 0 0 0 0 8  4 0 0 1 0 0 0 4",
                              false},
                    // Connection 8 snakes through row 7 between the two blocks of 4.
                    CoverCase{"ConnectionFillsTheRowBelow",
                              "5 0 0 0 0 0 0 5  1 0 0 0 0 0 0 1  6 0 0 0 0 0 0 6  2 0 0 0 0 0 0 2"
                              " 7 0 0 0 0 0 0 7  3 0 0 0 0 0 0 3  8 0 0 0 0 0 0 8  4 4 0 0 0 0 0 0",
                              true},
                    // The corner cell's only neighbours are blocks of two other values.
                    CoverCase{"UnreachableEmptyCell",
                              "5 0 0 0 0 0 0 5  1 0 0 0 0 0 0 1  6 0 0 0 0 0 0 6  2 0 0 0 0 0 0 2"
                              " 7 0 0 0 0 0 0 7  3 0 0 0 0 0 0 3  8 0 0 0 0 0 0 8  4 0 0 0 0 0 4 0",
                              false}),
    [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
}  // namespace planner::stage1
