#include "stage_main.h"

#include <gtest/gtest.h>

#include <string>

namespace planner {
namespace {

// A stage that takes any text.
StageOutput takes_it(std::string_view, Language) {
    // The fixed answer ignores the text, so "taken" in the output proves that the stage was
    // reached and that its result was passed on.
    return {"taken", ""};
}

struct TextCase {
    const char* name;
    // A std::string, not a C string, because most of the inputs hold zero bytes that must survive
    // up to the call.
    std::string bytes;
    std::string error;  // empty: the stage is given the bytes
};

class WholeText : public testing::TestWithParam<TextCase> {};

TEST_P(WholeText, IsRefusedOnlyWhenNoStageCanReadIt) {
    StageOutput out = process_input(GetParam().bytes, takes_it, Language::en);
    EXPECT_EQ(out.error, GetParam().error);
    // A refusal must come without output bytes: an error and a result never appear together.
    EXPECT_EQ(out.bytes, out.error.empty() ? "taken" : "");
}

// Compared in full with the error, so a change to the English wording of these messages has to be
// made here too. The certain and the suspected UTF-16 message are kept apart, as the cases tell
// them from each other.
const std::string kUtf16 = "the file is UTF-16 text; save it as ANSI or UTF-8 text";
const std::string kUtf16Suspected =
    "the file seems to be UTF-16 text (zero bytes beside its digits and spaces); save it as ANSI "
    "or UTF-8 text";
const std::string kUtf32 = "the file is UTF-32 text; save it as ANSI or UTF-8 text";

// Text of n bytes, zero bytes written as \0.
std::string bytes(const char* text, std::size_t n) {
    // The length is needed because building a string from the pointer alone would stop at the
    // first zero byte. n leaves out the zero that ends the literal: "1\0" is passed with 2. It
    // must be kept in step with the literal; too small a number would silently cut the case short.
    return std::string(text, n);
}

// The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 mark FF FE, so the longer one
// has to win. Without a mark, "1\0 \0" has its zeros second in each pair (little-endian), "\0" "1"
// first. U+3000 is misleading: its little-endian bytes 00 30 read as a big-endian digit 0, yet the
// text must still be named UTF-16. An odd length, a NUL character or zeros on both sides only
// raise suspicion. A lone pair, zeros beside ESC or E4, or two zeros among 20 bytes are let
// through. Literals are split after \0 because an octal escape would take in a following digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeText,
    testing::Values(TextCase{"Plain", "1 0 0 1\r\n", ""},
                    TextCase{"Utf16LittleEndianMark",
                             bytes("\xff\xfe"
                                   "1\0",
                                   4),
                             kUtf16},
                    TextCase{"Utf16BigEndianMark",
                             bytes("\xfe\xff\0"
                                   "1",
                                   4),
                             kUtf16},
                    TextCase{"Utf32LittleEndianMark",
                             bytes("\xff\xfe\0\0"
                                   "1\0\0\0",
                                   8),
                             kUtf32},
                    TextCase{"Utf32BigEndianMark",
                             bytes("\0\0\xfe\xff\0\0\0"
                                   "1",
                                   8),
                             kUtf32},
                    TextCase{"Utf16LittleEndianUnmarked",
                             bytes("1\0 \0"
                                   "0\0\r\0\n\0",
                                   10),
                             kUtf16},
                    TextCase{"Utf16BigEndianUnmarked",
                             bytes("\0"
                                   "1\0 \0"
                                   "0",
                                   6),
                             kUtf16},
                    TextCase{"Utf16WithChineseAfterTheStart",
                             bytes("1\0 \0"
                                   "1\0 \0"
                                   "1\0 \0"
                                   "1\0 \0"
                                   "\x2d\x4e",
                                   18),
                             kUtf16},
                    TextCase{"Utf16LittleEndianStartingInChinese",
                             bytes("\x2d\x4e\x87\x65\r\0\n\0"
                                   "1\0 \0"
                                   "0\0",
                                   14),
                             kUtf16},
                    TextCase{"Utf16BigEndianStartingInChinese",
                             bytes("\x4e\x2d\0\r\0\n\0"
                                   "1\0 ",
                                   10),
                             kUtf16},
                    TextCase{"Utf16LittleEndianStartingWithIdeographicSpace",
                             bytes("\0\x30"
                                   "1\0 \0"
                                   "0\0",
                                   8),
                             kUtf16},
                    TextCase{"Utf16BigEndianStartingWithIdeographicSpace",
                             bytes("\x30\0\0"
                                   "1\0 \0"
                                   "0",
                                   8),
                             kUtf16},
                    TextCase{"Utf16LittleEndianStartingWithNoBreakSpace",
                             bytes("\xa0\0"
                                   "1\0 \0",
                                   6),
                             kUtf16},
                    TextCase{"Utf16BigEndianStartingWithNoBreakSpace",
                             bytes("\0\xa0\0"
                                   "1\0 ",
                                   6),
                             kUtf16},
                    TextCase{"Utf16WithANulCharacterIsOnlySuspected",
                             bytes("1\0 \0\0\0"
                                   "0\0",
                                   8),
                             kUtf16Suspected},
                    TextCase{"TwoZeroBytesAmongManyCharacters", bytes("ab\0cdefghijklmnopq\0r", 20),
                             ""},
                    TextCase{"OneCodeUnitIsTooLittleToTell", bytes("1\0", 2), ""},
                    TextCase{"OddLength",
                             bytes("1\0 \0"
                                   "1",
                                   5),
                             kUtf16Suspected},
                    TextCase{"ZeroBytesOnBothSides",
                             bytes("1\0\0"
                                   "1",
                                   4),
                             kUtf16Suspected},
                    TextCase{"ZeroBytesOnEitherSide",
                             bytes("1\0\0"
                                   "1 \0"
                                   "1\0",
                                   8),
                             kUtf16Suspected},
                    TextCase{"ControlCharacterBesideAZero",
                             bytes("\x1b\0"
                                   "1\0",
                                   4),
                             ""},
                    TextCase{"HighByteBesideAZero",
                             bytes("\xe4\0"
                                   "1\0",
                                   4),
                             ""},
                    TextCase{"ZeroBytesAfterTheStart", bytes("1 1 \0\0", 6), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planner
