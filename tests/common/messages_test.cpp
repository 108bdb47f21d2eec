/*
 * Pins the wording users see in English and Chinese: the message table and its placeholders, nouns
 * and counts, system reasons, the choice of language, and how raw bytes are shown. The language is
 * passed to each call and the locale variables come in as arguments, so no test changes the
 * environment or depends on another. The locale, quoted and printable checks run over tables,
 * where a new case is a new row. quoted reads GBK as well as UTF-8, cuts long text and adds a
 * hint; printable does none of these.
 */
#include "messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace planner {
namespace {

// The placeholders {1}..{9} that a text holds.
std::multiset<std::string> placeholders(std::string_view text) {
    // A multiset keeps repeats: "{1} {2} {1}" yields {1} twice, so a translation that drops one of
    // them no longer matches. Order is lost, which lets a translation rearrange its arguments.
    std::multiset<std::string> found;
    // Adding to i, instead of subtracting from size(), keeps an empty or one-character text from
    // wrapping the unsigned bound around.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        // Exactly one digit between the braces counts: {0} and {12} are passed over.
        if (text[i] == '{' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
            found.insert(std::string(text.substr(i, 3)));
    }
    return found;
}

TEST(MessageTable, EveryTextInBothLanguagesWithTheSamePlaceholders) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        // The cast needs the values of Text to run from 0 to kTextCount - 1 without gaps.
        const Text text = static_cast<Text>(i);
        std::string_view en = text_of(Language::en, text), zh = text_of(Language::zh, text);
        EXPECT_FALSE(en.empty()) << "text " << i;
        EXPECT_FALSE(zh.empty()) << "text " << i;
        EXPECT_EQ(placeholders(en), placeholders(zh)) << en;
        // Equal texts are taken as untranslated only where there is no placeholder; a text made up
        // of arguments and punctuation may read the same in both languages.
        if (placeholders(en).empty()) {
            EXPECT_NE(en, zh) << "untranslated: " << en;
        }
    }
}

TEST(Say, PutsTheArgumentsInPlaceOfTheirPlaceholders) {
    EXPECT_EQ(say(Language::en, Text::at_cell, {"3", "12"}), "row 3, column 12");
    EXPECT_EQ(say(Language::zh, Text::at_cell, {"3", "12"}), "第 3 行第 12 列");
    // The first argument is itself the text {2}. If the filled text were scanned again, that
    // argument would turn into x and the message would begin with "x:".
    EXPECT_EQ(say(Language::en, Text::value_above, {"{2}", "x"}), "{2}: value x is above 9")
        << "an argument is not scanned again";
    // Cells count from 0 and messages from 1, so Cell{0, 7} is reported as row 1, column 8.
    EXPECT_EQ(at_cell(Language::en, Text::marked_grid, Cell{0, 7}), "marked grid, row 1, column 8");
    EXPECT_EQ(at_cell(Language::zh, Text::route_grid, Cell{7, 0}), "路线图第 8 行第 1 列");
}

TEST(Say, EachSourceHasItsNoun) {
    // Only the first 26 characters, up to the semicolon, are compared, so the advice after it can
    // be reworded without touching this test.
    EXPECT_EQ(say(Language::en, Text::no_values, {source_noun(Language::en, Source::paste)})
                  .substr(0, 26),
              "the paste holds no values;");
    EXPECT_EQ(say(Language::zh, Text::utf16_file, {source_noun(Language::zh, Source::text)}),
              "文本是 UTF-16 文本，请另存为 ANSI 或 UTF-8 文本");
    EXPECT_EQ(source_noun(Language::en, Source::file), "file");
    EXPECT_EQ(source_noun(Language::zh, Source::cells), "列表");
}

TEST(Say, CountsTakeTheirNoun) {
    EXPECT_EQ(blocks(Language::en, 1), "1 block");
    // Zero takes the plural in English; only 1 is singular. The Chinese nouns below have one form.
    EXPECT_EQ(blocks(Language::en, 0), "0 blocks");
    EXPECT_EQ(values(Language::en, 9), "9 values");
    EXPECT_EQ(blocks(Language::zh, 1), "1 块");
    EXPECT_EQ(values(Language::zh, 9), "9 个数");
    EXPECT_EQ(colour_name(Language::en, 4), "yellow");
    EXPECT_EQ(colour_name(Language::zh, 2), "红");
}

TEST(SystemReason, CommonReasonsFromTheTableOthersFromTheSystem) {
    EXPECT_EQ(system_reason(Language::en, ENOENT), "No such file or directory");
    EXPECT_EQ(system_reason(Language::zh, ENOENT), "没有这个文件");
    EXPECT_EQ(system_reason(Language::zh, ENOSPC), "磁盘已满");
    EXPECT_EQ(system_reason(Language::zh, EROFS), "只读文件系统");
    // EMLINK stands for the reasons the table lacks: even for Chinese the system's own words come
    // back. Comparing with strerror keeps the test independent of the platform's wording.
    EXPECT_EQ(system_reason(Language::zh, EMLINK), std::strerror(EMLINK));
}

// A null pointer means that the variable is not set, as getenv would report it; an empty string
// means set but empty.
struct LocaleCase {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
};

TEST(Language, FromTheFirstSetLocaleVariable) {
    // The order is LC_ALL, LC_MESSAGES, LANG, and the first one that is set and not empty decides
    // alone. So "C" in LC_ALL gives English although both others say zh_CN. Region and encoding
    // play no part: zh_TW.Big5 and zh_CN.GBK are both Chinese.
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, Language::en},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::zh},
        {nullptr, nullptr, "zh_TW.Big5", Language::zh},
        {nullptr, nullptr, "en_US.UTF-8", Language::en},
        {nullptr, "zh_CN.GBK", "en_US.UTF-8", Language::zh},
        {"C", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::en},
        {"", "", "zh_CN.UTF-8", Language::zh},  // set but empty counts as unset
        {"zh_HK.UTF-8", nullptr, "en_GB", Language::zh},
        {nullptr, nullptr, "C.UTF-8", Language::en},
    };
    for (const LocaleCase& c : cases) {
        // The dash marks an unset variable in a failure message, which an empty string would not
        // show.
        EXPECT_EQ(language_of_locale(c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Language, FromTheWindowsUserInterfaceLanguage) {
    // The low ten bits of a Windows language id hold the primary language. 0x0804, 0x0404 and
    // 0x7804 all leave 0x04, Chinese, whatever the region; 0x0409 leaves 0x09 and 0x0411 leaves
    // 0x11, which fall to English.
    EXPECT_EQ(language_of_windows_ui(0x0804), Language::zh);  // zh-CN
    EXPECT_EQ(language_of_windows_ui(0x0404), Language::zh);  // zh-TW
    EXPECT_EQ(language_of_windows_ui(0x7804), Language::zh);  // zh
    EXPECT_EQ(language_of_windows_ui(0x0409), Language::en);  // en-US
    EXPECT_EQ(language_of_windows_ui(0x0411), Language::en);  // ja-JP
}

struct QuoteCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters
    // and digits.
    const char* name;
    std::string text;
    std::string en;  // quoted for English
    std::string zh;  // quoted for Chinese
};

class Quoted : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quoted, ShowsTheCharactersItHolds) {
    EXPECT_EQ(quoted(GetParam().text, Language::en), GetParam().en);
    EXPECT_EQ(quoted(GetParam().text, Language::zh), GetParam().zh);
}

// Follows the closing quote directly, so the English hint brings its own leading space; the
// Chinese one needs none.
const std::string kHintEn = " (full-width characters: type digits, signs and spaces half-width)";
const std::string kHintZh = "（这是全角字符：数字、正负号和空格要用半角输入）";

// Valid UTF-8 is shown as it is, else GBK is tried, else the bytes are escaped: C0 AF is overlong
// in UTF-8 and so comes out as the GBK character 蜡. Invisible characters are escaped byte by byte
// even in valid UTF-8. The cut falls after 16 characters, not bytes: 17 letters or 17 Chinese
// characters both lose one. Literals such as "\xff\xfe" "1" are split because a hex escape would
// swallow the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Quoted,
    testing::Values(
        QuoteCase{"Ascii", "x1", "\"x1\"", "\"x1\""},
        QuoteCase{"QuoteAndBackslash", "a\"b\\", "\"a\\x22b\\x5C\"", "\"a\\x22b\\x5C\""},
        QuoteCase{"ControlBytes", "a\x1b[2J\x7f", "\"a\\x1B[2J\\x7F\"", "\"a\\x1B[2J\\x7F\""},
        QuoteCase{"Utf8Chinese", "原始图：", "\"原始图：\"", "\"原始图：\""},
        QuoteCase{"GbkChinese", "\xd4\xad\xca\xbc\xcd\xbc\xa3\xba", "\"原始图：\"", "\"原始图：\""},
        QuoteCase{"Utf8FullWidthDigits", "１２", "\"１２\"" + kHintEn, "\"１２\"" + kHintZh},
        QuoteCase{"GbkFullWidthSpaceAndDigit", "\xa1\xa1\xa3\xb0", "\"　０\"" + kHintEn,
                  "\"　０\"" + kHintZh},
        QuoteCase{"FullWidthSigns", "＋－", "\"＋－\"" + kHintEn, "\"＋－\"" + kHintZh},
        QuoteCase{"FullWidthLetterGetsNoHint", "ａ", "\"ａ\"", "\"ａ\""},
        QuoteCase{"NeitherUtf8NorGbk",
                  "\xff\xfe"
                  "1",
                  "\"\\xFF\\xFE1\"", "\"\\xFF\\xFE1\""},
        QuoteCase{"GbkLeadByteAtTheEnd", "1\xd6", "\"1\\xD6\"", "\"1\\xD6\""},
        QuoteCase{"Utf8C1Control", "a\xc2\x9b", "\"a\\xC2\\x9B\"", "\"a\\xC2\\x9B\""},
        QuoteCase{"OverlongUtf8IsGbk", "\xc0\xaf", "\"蜡\"", "\"蜡\""},
        QuoteCase{"RightToLeftOverride",
                  "1\xe2\x80\xae"
                  "2",
                  "\"1\\xE2\\x80\\xAE2\"", "\"1\\xE2\\x80\\xAE2\""},
        QuoteCase{"ZeroWidthSpaceAndJoiner", "a\xe2\x80\x8b\xe2\x80\x8d",
                  "\"a\\xE2\\x80\\x8B\\xE2\\x80\\x8D\"", "\"a\\xE2\\x80\\x8B\\xE2\\x80\\x8D\""},
        QuoteCase{"NoBreakSpaces", "\xc2\xa0\xe2\x80\xaf", "\"\\xC2\\xA0\\xE2\\x80\\xAF\"",
                  "\"\\xC2\\xA0\\xE2\\x80\\xAF\""},
        QuoteCase{"IsolateAndByteOrderMark", "\xe2\x81\xa7\xef\xbb\xbf",
                  "\"\\xE2\\x81\\xA7\\xEF\\xBB\\xBF\"", "\"\\xE2\\x81\\xA7\\xEF\\xBB\\xBF\""},
        QuoteCase{"Tag", "\xf3\xa0\x80\x81", "\"\\xF3\\xA0\\x80\\x81\"",
                  "\"\\xF3\\xA0\\x80\\x81\""},
        QuoteCase{"VisibleNeighboursStayShown", "\xe2\x80\x90\xe2\x80\xb0", "\"‐‰\"", "\"‐‰\""},
        QuoteCase{"GbkUserDefinedPair", "1\xa5\x4d", "\"1\\xA5\\x4D\"", "\"1\\xA5\\x4D\""},
        QuoteCase{"LongTextIsCut", "abcdefghijklmnopq", "\"abcdefghijklmnop...\"",
                  "\"abcdefghijklmnop...\""},
        QuoteCase{"LongChineseIsCutByCharacters", "一二三四五六七八九十一二三四五六七",
                  "\"一二三四五六七八九十一二三四五六...\"",
                  "\"一二三四五六七八九十一二三四五六...\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planner

namespace planner {
namespace {

struct PrintableCase {
    const char* name;
    std::string text;
    std::string printed;
};

class Printable : public testing::TestWithParam<PrintableCase> {};

TEST_P(Printable, EscapesWhatCouldMoveTheCursorOrHideText) {
    EXPECT_EQ(printable(GetParam().text), GetParam().printed);
}

// Doubling the backslash keeps the output unambiguous: a name that really contains \x1B prints as
// \\x1B, while an escape byte prints as \x1B. Bytes C6 E5 C5 CC are GBK text but are still
// escaped, since only UTF-8 is accepted here, and a path of 300 characters comes out whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    testing::Values(
        PrintableCase{"PlainPath", "/home/me/my-board/最后结果.txt",
                      "/home/me/my-board/最后结果.txt"},
        PrintableCase{"BackslashIsDoubledQuoteKept", "C:\\棋盘\\\"a\"", "C:\\\\棋盘\\\\\"a\""},
        PrintableCase{"BackslashBeforeWhatLooksLikeAnEscape", "/tmp/bs\\x1B", "/tmp/bs\\\\x1B"},
        PrintableCase{"TerminalEscape", "/tmp/\x1b]0;owned\x07\x1b[2J",
                      "/tmp/\\x1B]0;owned\\x07\\x1B[2J"},
        PrintableCase{"NewlineThatFakesALine", "/tmp/a\n报告 report:  /x",
                      "/tmp/a\\x0A报告 report:  /x"},
        PrintableCase{"CarriageReturnAndDelete", "a\rb\x7f", "a\\x0Db\\x7F"},
        PrintableCase{"RightToLeftOverride", "/tmp/\xe2\x80\xaetxt.exe",
                      "/tmp/\\xE2\\x80\\xAEtxt.exe"},
        PrintableCase{"BytesThatAreNotUtf8", "/tmp/\xc6\xe5\xc5\xcc", "/tmp/\\xC6\\xE5\\xC5\\xCC"},
        PrintableCase{"LongPathIsNotCut", std::string(300, 'a'), std::string(300, 'a')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace planner
