/*
 * Checks how IntReader takes whole numbers out of a text and what it leaves behind when it stops.
 * The table test reads until a status other than ok, then compares the values, the status and the
 * unread rest. The separate tests cover the text kept for messages, the byte position, and the
 * removal of a byte order mark, which is a step of its own because the reader does not skip the
 * mark.
 */
#include "int_read.h"

#include <gtest/gtest.h>

#include <vector>

#include "messages.h"

namespace planner {
namespace {

struct ReadCase {
    std::string input;
    std::vector<int> values;  // read in turn until the first failure
    ReadStatus stop;          // why the read after the last value failed
    std::string rest;         // what is left unread after that failure
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << quoted(c.input);
}

class IntReadTable : public testing::TestWithParam<ReadCase> {};

TEST_P(IntReadTable, ReadsValuesThenStops) {
    const ReadCase& c = GetParam();
    IntReader reader(c.input);
    std::vector<int> got;
    int value = 12345;
    ReadStatus status;
    while ((status = reader.read(value)) == ReadStatus::ok) got.push_back(value);
    EXPECT_EQ(got, c.values);
    EXPECT_EQ(status, c.stop);
    EXPECT_EQ(reader.rest(), c.rest);
    // When no value was read there is nothing to compare with, and got.back() on an empty vector
    // would be undefined.
    if (!got.empty()) {
        EXPECT_EQ(value, got.back()) << "a failed read must store nothing";
    }
}

// A number ends at the first byte that cannot continue it, so "12abc" gives 12 and the next read
// fails at "abc". A sign without a digit is consumed before the failure, so "--4" leaves "-4".
// Values out of range are clamped with status ok: 2147483648 reads as 2147483647. The byte 0x1A
// counts as the end of input, and nothing after it is left in the rest.
INSTANTIATE_TEST_SUITE_P(
    Rules, IntReadTable,
    testing::Values(ReadCase{"", {}, ReadStatus::end_of_input, ""},
                    ReadCase{" \t\n\v\f\r 1 2\r\n3\n", {1, 2, 3}, ReadStatus::end_of_input, ""},
                    ReadCase{"+3 07 -1 -0", {3, 7, -1, 0}, ReadStatus::end_of_input, ""},
                    ReadCase{"0x1", {0}, ReadStatus::not_a_number, "x1"},
                    ReadCase{"12abc", {12}, ReadStatus::not_a_number, "abc"},
                    ReadCase{"5 - 6", {5}, ReadStatus::not_a_number, " 6"},  // the sign is used up
                    ReadCase{"5 +", {5}, ReadStatus::not_a_number, ""},
                    ReadCase{"--4", {}, ReadStatus::not_a_number, "-4"},
                    ReadCase{"1.5", {1}, ReadStatus::not_a_number, ".5"},
                    ReadCase{"2147483647 2147483648 99999999999999999999",
                             {2147483647, 2147483647, 2147483647},
                             ReadStatus::end_of_input,
                             ""},
                    ReadCase{"-2147483648 -2147483649 -99999999999999999999",
                             {-2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
                             ReadStatus::end_of_input,
                             ""},
                    ReadCase{"1 2\x1a 3 4", {1, 2}, ReadStatus::end_of_input, ""},
                    ReadCase{"\xef\xbb\xbf"
                             "1",
                             {},
                             ReadStatus::not_a_number,
                             "\xef\xbb\xbf"
                             "1"},
                    ReadCase{std::string("1\0"
                                         "2",
                                         3),
                             {1},
                             ReadStatus::not_a_number,
                             std::string("\0"
                                         "2",
                                         2)}));

TEST(IntRead, LastNumberAndLastTextQuoteWhatWasWritten) {
    IntReader reader("  +07x abc def");
    int v = 0;
    ASSERT_EQ(reader.read(v), ReadStatus::ok);
    EXPECT_EQ(reader.last_number(), "+07");
    EXPECT_EQ(reader.last_text(), "+07x");
    ASSERT_EQ(reader.read(v), ReadStatus::not_a_number);
    EXPECT_EQ(reader.last_text(), "x");
    // After a failed read last_text runs on to the next blank, and a length argument cuts it:
    // "abc" becomes "ab".
    reader = IntReader(" abc def");
    ASSERT_EQ(reader.read(v), ReadStatus::not_a_number);
    EXPECT_EQ(reader.last_text(), "abc");
    EXPECT_EQ(reader.last_text(2), "ab");
}

TEST(IntRead, PositionIsTheNextByteToRead) {
    IntReader reader(" 12 x");
    int v = 0;
    EXPECT_EQ(reader.position(), 0u);
    ASSERT_EQ(reader.read(v), ReadStatus::ok);
    EXPECT_EQ(reader.position(), 3u);
    // Position minus the length of the number gives the place where it began: 3 - 2 = 1, just
    // after the leading blank.
    EXPECT_EQ(reader.position() - reader.last_number().size(), 1u);
}

TEST(IntRead, StripByteOrderMarkOnlyAtTheStart) {
    EXPECT_EQ(strip_byte_order_mark("\xef\xbb\xbf"
                                    "1 2"),
              "1 2");
    EXPECT_EQ(strip_byte_order_mark("1 \xef\xbb\xbf"), "1 \xef\xbb\xbf");
    EXPECT_EQ(strip_byte_order_mark("\xef\xbb"), "\xef\xbb");
}

}  // namespace
}  // namespace planner
