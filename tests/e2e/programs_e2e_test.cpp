// What every program of the chain does alike, run on real files: one table
// over the four programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "harness.h"

namespace {

using e2e::Program;

class GbkName : public testing::TestWithParam<Program> {};

// A file brought over from a Windows (code page 936) machine keeps its name in
// GBK bytes; it is read under that name, and the output goes under the UTF-8 name.
TEST_P(GbkName, ReadsGbkNamedInput) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.gbk, e2e::fixture(p.good_input));
    e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
    EXPECT_FALSE(scratch.read(p.output.gbk)) << "outputs go under the UTF-8 name";
}

INSTANTIATE_TEST_SUITE_P(Programs, GbkName, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

// --- Bad input: one line on standard error, status 1, an empty output -----------------

using Input = std::optional<std::string>;  // the input file's bytes; nothing: no file

struct BadInput {
    const char* program;
    const char* name;
    Input (*input)();     // made when the case runs, since it may read a fixture
    std::string message;  // standard error after "<program>: <input file>: "
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.program << " " << c.name; }
};

const Program& program_named(const std::string& name) {
    return *std::find_if(std::begin(e2e::kPrograms), std::end(e2e::kPrograms),
                         [&](const Program& p) { return p.name == name; });
}

class BadInputOf : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputOf, SaysWhatIsWrongAndLeavesTheOutputEmpty) {
    const Program& p = program_named(GetParam().program);
    const Input input = GetParam().input();
    e2e::Scratch scratch;
    if (input) scratch.write(p.input.utf8, *input);
    scratch.write(p.output.utf8, "an earlier result");
    e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, p.name + ": " + p.input.utf8 + ": " + GetParam().message + "\n");
    EXPECT_EQ(scratch.read(p.output.utf8), "");
    EXPECT_EQ(scratch.read(p.input.utf8), input) << "the input is kept";
}

// tavrin: the initial grid.
const std::string kFourOfEach = "1 1 1 1\r\n2 2 2 2\r\n3 3 3 3\r\n4 4 4 4\r\n";

// kolbeck: the worked example's all-connections file with the value at byte
// offset `at` replaced by text.
std::string connections_with(std::size_t at, const std::string& text) {
    return e2e::fixture("stage2/example_connections.txt").replace(at, 1, text);
}

// Byte offsets of values in the all-connections file: 18 bytes a grid line,
// and the cover grid after the 8 marked lines and one empty line.
constexpr std::size_t kCover = 8 * 18 + 2;

// dunmere: the worked example's shortest-connections file without its last value.
std::string shortest_without_last_value() {
    std::string input = e2e::fixture("stage3/worked_shortest.txt");
    return input.substr(0, input.size() - 4);
}

// What tavrin adds to a refusal at a cell of kFourOfEach's rows of four.
const std::string kRowsOfFour =
    "; the cell is counted in reading order, and line 1 holds 4 values, not 8; line 2 holds 4 "
    "values, not 8 (and 2 more)";

// planview: n values "1" separated by blanks.
std::string ones(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "1 ";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputOf,
    testing::Values(
        BadInput{"tavrin", "NotANumber", [] { return Input(kFourOfEach + "0 0 zero 0\r\n"); },
                 "row 3, column 3: expected a number, found \"zero\"" + kRowsOfFour},
        BadInput{"tavrin", "ValueAboveNine", [] { return Input(kFourOfEach + "0 57\r\n"); },
                 "row 3, column 2: value 57 is above 9" + kRowsOfFour},
        BadInput{"tavrin", "TwoDigitsRunTogether", [] { return Input(kFourOfEach + "0 12\r\n"); },
                 "row 3, column 2: 12 is 2 digits run together; the numbers must be "
                 "separated by spaces or line ends" +
                     kRowsOfFour},
        BadInput{"tavrin", "EmptyFile", [] { return Input(""); },
                 "the file holds no values; a board is 64 values, 0 to 4, row by row "
                 "from the top"},
        BadInput{"tavrin", "TooFewBlocks", [] { return Input("1 1 1 1 2 2 2 2 3 3 3 3 4 4 4"); },
                 "the file ends after 15 of the 64 values of a board, and colour 4 "
                 "(yellow) has 3 blocks (at row 2, column 5; row 2, column 6; row 2, column 7); "
                 "every colour 1 to 4 needs four"},
        BadInput{"kolbeck", "MissingFile", [] { return Input(); },
                 "cannot read: No such file or directory"},
        BadInput{"kolbeck", "NoSolution", [] { return Input("No solution.\r\n"); },
                 "holds \"No solution.\": tavrin found no cover for this board, so there is "
                 "nothing to shorten"},
        BadInput{"kolbeck", "EmptyFile", [] { return Input(""); },
                 "empty: tavrin did not write a result for this board (see its message)"},
        BadInput{"kolbeck", "NotANumber",
                 [] { return Input(connections_with(18 * 2 + 2 * 6, "seven")); },
                 "marked grid, row 3, column 7: expected a number, found \"seven\""},
        BadInput{
            "kolbeck", "TooFewValues",
            [] {
                return Input(e2e::fixture("stage2/example_connections.txt")
                                 .substr(0, kCover + 18 * 7 + 2 * 5));
            },
            "cover grid, row 8, column 6: value missing; the file ends after 125 of 128 values"},
        BadInput{"kolbeck", "MarkedValueAboveNine",
                 [] { return Input(connections_with(18 * 7 + 2 * 7, "11")); },
                 "marked grid, row 8, column 8: value 11 is above 9"},
        BadInput{"kolbeck", "OriginCoverValueOutOfRange",
                 [] { return Input(connections_with(kCover + 18 * 3 + 2 * 3, "10")); },
                 "cover grid, row 4, column 4: value 10 is outside 0 to 9 at the first "
                 "endpoint of marked value 8"},
        BadInput{"dunmere", "MissingFile", [] { return Input(); },
                 "cannot read: No such file or directory"},
        BadInput{"dunmere", "NoSolutionForwarded", [] { return Input("No solution.\r\n"); },
                 "marked grid, row 1, column 1: expected a number, found \"No\""},
        BadInput{"dunmere", "OneValueShort", [] { return Input(shortest_without_last_value()); },
                 "route grid, row 8, column 8: value missing; the file ends after 191 of 192 "
                 "values"},
        BadInput{"dunmere", "WhitespaceOnly", [] { return Input("\r\n"); },
                 "marked grid, row 1, column 1: value missing; the file ends after 0 of 192 "
                 "values"},
        BadInput{"planview", "MissingFile", [] { return Input(); },
                 "cannot read: No such file or directory"},
        BadInput{"planview", "LetterInTheRouteGrid", [] { return Input(ones(130) + "x"); },
                 "route grid, row 1, column 3: expected a number, found \"x\""},
        BadInput{"planview", "EndsAfterTheCoverGrid", [] { return Input(ones(128)); },
                 "route grid, row 1, column 1: value missing; the file ends after 128 of 192 "
                 "values"}),
    [](const auto& info) { return std::string(info.param.program) + "_" + info.param.name; });

}  // namespace
