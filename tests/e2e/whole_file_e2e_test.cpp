// Every program on an input file that is no grid text as a whole (too large to
// be a grid file, UTF-16 or UTF-32 text): refused with a message, exit status 1, the
// output file left empty; a file just within the size limit is read as usual.
#include <gtest/gtest.h>

#include <string>

#include "file_io.h"
#include "file_names.h"
#include "harness.h"

namespace {

using e2e::Program;

class WholeFile : public testing::TestWithParam<Program> {
  protected:
    // Runs the program on input and checks that it is refused with message.
    void expect_refused(const std::string& input, const std::string& message) {
        const Program& p = GetParam();
        e2e::Scratch scratch;
        scratch.write(p.input.utf8, input);
        scratch.write(p.output.utf8, "an earlier result");
        e2e::ProgramRun run = scratch.run(p.name);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.stderr_text, p.name + ": " + p.input.utf8 + ": " + message + "\n");
        EXPECT_EQ(scratch.read(p.output.utf8), "");
    }
};

TEST_P(WholeFile, TooLargeIsRefused) {
    expect_refused(std::string(planner::kMaxInputBytes + 1, '7'),
                   "cannot read: the file is larger than 1048576 bytes, far more than a grid "
                   "file holds");
}

TEST_P(WholeFile, Utf16IsRefused) {
    std::string little_endian(
        "\xff\xfe"
        "1\0 \0"
        "1\0",
        8);
    std::string big_endian(
        "\xfe\xff\0"
        "1\0 \0"
        "1",
        8);
    std::string unmarked_little_endian(
        "1\0 \0"
        "1\0",
        6);
    std::string unmarked_big_endian(
        "\0"
        "1\0 \0"
        "1",
        6);
    for (const std::string& input :
         {little_endian, big_endian, unmarked_little_endian, unmarked_big_endian})
        expect_refused(input, "the file is UTF-16 text; save it as ANSI or UTF-8 text");
}

// The worked example saved as UTF-16 without a mark, its first line a Chinese
// title, an ideographic space or a no-break space: UTF-16 all the same.
TEST_P(WholeFile, Utf16StartingWithoutAsciiIsRefused) {
    const std::string board = e2e::fixture(e2e::kExampleBoard);
    for (const std::u16string start : {u"棋盘\r\n", u"\u3000", u"\u00a0"}) {
        for (bool big_endian : {false, true}) {
            std::string input;
            auto unit = [&](char16_t c) {
                const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xff);
                input += big_endian ? high : low;
                input += big_endian ? low : high;
            };
            for (char16_t c : start) unit(c);
            for (char c : board) unit(static_cast<unsigned char>(c));
            expect_refused(input, "the file is UTF-16 text; save it as ANSI or UTF-8 text");
        }
    }
    // An odd length: a UTF-16 file cut short, told as what it seems to be.
    expect_refused(std::string("1\0 \0"
                               "1",
                               5),
                   "the file seems to be UTF-16 text (zero bytes beside its digits and spaces); "
                   "save it as ANSI or UTF-8 text");
}

TEST_P(WholeFile, Utf32IsRefused) {
    std::string little_endian(
        "\xff\xfe\0\0"
        "1\0\0\0",
        8);
    std::string big_endian(
        "\0\0\xfe\xff\0\0\0"
        "1",
        8);
    for (const std::string& input : {little_endian, big_endian})
        expect_refused(input, "the file is UTF-32 text; save it as ANSI or UTF-8 text");
}

INSTANTIATE_TEST_SUITE_P(Programs, WholeFile, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

TEST(TooLarge, BoardPaddedToTheLimitIsRead) {
    e2e::Scratch scratch;
    std::string board = e2e::fixture(e2e::kExampleBoard);
    scratch.write(planner::kInitialGridFile.utf8,
                  board + std::string(planner::kMaxInputBytes - board.size(), ' '));
    e2e::ProgramRun run = scratch.run("tavrin");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(scratch.read(planner::kConnectionsFile.utf8),
              e2e::fixture("stage1/worked_first_cover.expected"));
}

}  // namespace
