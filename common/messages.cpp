/*
 * Holds message texts in English and Chinese and turns cells, counts, colours, errno values and
 * raw bytes into text that can be shown. A message is built by say, which fetches a pattern from
 * one constant table through text_of and puts its arguments into the numbered places; the helpers
 * for cells and counts call say themselves, and their results can be arguments of another message.
 * Text of outside origin has to pass through quoted or printable before it reaches say, because
 * say copies its arguments unchanged. Those two work character by character and write hidden or
 * undecodable bytes as \xNN. The functions here keep nothing between calls.
 */
#include "messages.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform.h"

namespace planner {
namespace {

// One row of the table. The places {1}, {2} and so on go by the position of an argument, not by
// the order in the sentence, so the two languages share one argument list and may use it
// differently: past_board_colour starts with {1} in English and with {2} in Chinese.
struct Texts {
    Text text;       // the entry, to keep the table in the order of Text
    const char* en;  // English
    const char* zh;  // Chinese (UTF-8)
};

// A row is found by the number of its Text, so a new entry needs its row at the same position here
// as in the enumeration. Several rows are fragments that bring their own leading separator or
// space, such as separator_hint and near_names, and are meant to follow other text.
constexpr std::array<Texts, kTextCount> kTexts{{
    {Text::cannot_read, "cannot read: {1}", "无法读取：{1}"},
    {Text::cannot_write, "cannot write: {1}", "无法写入：{1}"},
    {Text::file_too_large, "the {2} is larger than {1} bytes, far more than a grid file holds",
     "{2}超过 {1} 字节，不是格子文件"},
    {Text::not_regular_file, "not a regular file (a pipe, device or socket)",
     "不是普通文件（是管道、设备或套接字）"},
    {Text::output_is_link,
     "is a symbolic link, which is never written through: the link and what it points to are "
     "left as they are",
     "是符号链接，不会通过它写入：链接和它指向的文件都没有改动"},
    {Text::utf16_file, "the {1} is UTF-16 text; save it as ANSI or UTF-8 text",
     "{1}是 UTF-16 文本，请另存为 ANSI 或 UTF-8 文本"},
    {Text::empty_input, "empty: {1} did not write a result for this board (see its message)",
     "文件是空的：{1} 没有为这个棋盘写出结果（见它的提示）"},
    {Text::no_such_file, "No such file or directory", "没有这个文件"},
    {Text::permission_denied, "Permission denied", "没有权限"},
    {Text::is_a_directory, "Is a directory", "这是文件夹"},
    {Text::disk_full, "No space left on device", "磁盘已满"},

    {Text::at_cell, "row {1}, column {2}", "第 {1} 行第 {2} 列"},
    {Text::at_line, "line {1}", "文件第 {1} 行"},
    {Text::at_line_of_paste, "line {1}", "粘贴的内容第 {1} 行"},
    {Text::at_line_of_text, "line {1}", "文本第 {1} 行"},
    {Text::in_grid, "{1}, {2}", "{1}{2}"},
    {Text::marked_grid, "marked grid", "标记图"},
    {Text::cover_grid, "cover grid", "铺满图"},
    {Text::route_grid, "route grid", "路线图"},

    {Text::not_a_number, "{1}: expected a number, found {2}", "{1}：应为数字，却是 {2}"},
    {Text::value_missing, "{1}: value missing; the file ends after {2} of {3} values",
     "{1}：缺少数值，文件在第 {2} 个数后结束，应有 {3} 个"},
    {Text::value_above, "{1}: value {2} is above 9", "{1}：数值 {2} 大于 9"},
    {Text::cover_value_out_of_range,
     "{1}: value {2} is outside 0 to 9 at the first endpoint of marked value {3}",
     "{1}：数值 {2} 不在 0 到 9 之间（标记值 {3} 的第一个端点）"},
    {Text::too_few_blocks, "{1}; every colour 1 to 4 needs four{2}",
     "{1}，颜色 1 到 4 每种都要 4 块{2}"},
    {Text::no_solution,
     "holds \"No solution.\": tavrin found no cover for this board, so there is nothing to "
     "shorten",
     "内容是 \"No solution.\"：tavrin 没有为这个棋盘找到铺满方式，没有可缩短的连接"},
    {Text::full_width_hint, " (full-width characters: type digits, signs and spaces half-width)",
     "（这是全角字符：数字、正负号和空格要用半角输入）"},

    {Text::blocks_one, "{1} block", "{1} 块"},
    {Text::blocks_many, "{1} blocks", "{1} 块"},
    {Text::values_one, "{1} value", "{1} 个数"},
    {Text::values_many, "{1} values", "{1} 个数"},
    {Text::blue, "blue", "蓝"},
    {Text::red, "red", "红"},
    {Text::green, "green", "绿"},
    {Text::yellow, "yellow", "黄"},

    {Text::warning, "warning: {1}", "警告：{1}"},
    {Text::not_a_colour, "{1}: value {2} is no colour; a board cell holds 0 (empty) or 1 to 4",
     "{1}：数值 {2} 不是颜色，格子里只能是 0（空）或 1 到 4"},
    {Text::fifth_block,
     "{1}: a fifth block of colour {2} ({3}), {4} in all; a board holds four of each colour",
     "{1}：颜色 {2}（{3}）的第 5 块，共 {4}；每种颜色应为 4 块"},
    {Text::row_length, "{1}: {2} on this line; a row of the board holds 8",
     "{1}：这一行有 {2}，每行应为 8 个"},
    {Text::after_board, "{1}: more after the 64 values of the board, which is not read",
     "{1}：64 个数之后还有内容，不会读取"},
    {Text::no_route,
     "pair value {1} ({2}) has no route: the ranking shows it as color空0:0 and its "
     "instruction as 抓取颜色为空的-2个去空0",
     "配对值 {1}（{2}）没有路线：排序结果里是 color空0:0，抓取指令是 抓取颜色为空的-2个去空0"},
    {Text::negative_count,
     "pair value {1} ({2}) has a route of one cell: its instruction picks up {3} blocks",
     "配对值 {1}（{2}）的路线只有 1 格：抓取指令的数量是 {3}"},

    {Text::utf32_file, "the {1} is UTF-32 text; save it as ANSI or UTF-8 text",
     "{1}是 UTF-32 文本，请另存为 ANSI 或 UTF-8 文本"},
    {Text::digits_run_together,
     "{1}: {2} is {3} digits run together; the numbers must be separated by spaces or line ends",
     "{1}：{2} 是连在一起的 {3} 个数字；数字之间要用空格或换行隔开"},
    {Text::separator_hint,
     "; separate the numbers by spaces or line ends, not by commas or other marks",
     "；数字之间要用空格或换行隔开，不能用逗号等符号"},
    {Text::no_values,
     "the {1} holds no values; a board is 64 values, 0 to 4, row by row from the top",
     "{1}里没有数：棋盘是 64 个数（0 到 4），从上到下逐行排列"},
    {Text::ends_early,
     "the {3} ends after {4} of the 64 values of a board, and {1}; every colour 1 to 4 needs "
     "four{2}",
     "{3}在第 {4} 个数后就结束了，棋盘应有 64 个数；{1}，颜色 1 到 4 每种都要 4 块{2}"},
    {Text::short_colour, "colour {1} ({2}) has {3}", "颜色 {1}（{2}）只有 {3}"},
    {Text::short_colour_at, "colour {1} ({2}) has {3} (at {4})", "颜色 {1}（{2}）只有 {3}（{4}）"},
    {Text::cell_separator, "; ", "、"},
    {Text::colour_separator, ", ", "，"},
    {Text::likely_cause, "; likely cause: {1}", "。可能的原因：{1}"},
    {Text::cause_separator, "; ", "；"},
    {Text::cause_no_colour, "{1} holds {2}, no colour code", "{1}是 {2}，不是颜色代码"},
    {Text::cause_too_many, "colour {1} ({2}) has {3}, more than four",
     "颜色 {1}（{2}）有 {3}，多于 4 块"},
    {Text::cause_row_length, "{1} holds {2}, not 8", "{1}有 {2}，不是 8 个"},
    {Text::cause_more, " (and {1} more)", "（另有 {1} 处）"},
    {Text::cause_past_board, "what follows the 64th value is not read: {1}",
     "第 64 个数之后不会读取：{1}"},
    {Text::past_board_colour, "{1} of colour {2} ({3}) from {4}", "颜色 {2}（{3}）{1}（{4}起）"},
    {Text::row_note, "; the cell is counted in reading order, and {1}",
     "；格子按读取顺序计数，而{1}"},
    {Text::source_file, "file", "文件"},
    {Text::source_paste, "paste", "粘贴的内容"},
    {Text::source_text, "text", "文本"},
    {Text::source_cells, "list", "列表"},
    {Text::usage,
     "Usage: {1}, run with no arguments in the board's folder; {1} --help shows this text, {1} "
     "--version the version.",
     "用法：在棋盘所在的文件夹里运行 {1}，不带参数；{1} --help 显示这段说明，{1} --version "
     "显示版本。"},
    {Text::instructions,
     "Instructions: README.md of the source, or README-en.txt beside the programs of the Windows "
     "zip.",
     "说明：源代码里的 README.md，或 Windows 压缩包里程序旁边的 使用说明.txt。"},
    {Text::version, "{1} {2} (block pick-up planner)", "{1} {2}（方块抓取规划）"},
    {Text::about_tavrin,
     "tavrin reads the board from 输入最初格子1-8.txt in the current folder and writes the first "
     "cover of it that it finds (the marked grid and the cover grid), or \"No solution.\", to "
     "所有块连接方式.txt.",
     "tavrin 读取当前文件夹里 输入最初格子1-8.txt "
     "中的棋盘，把找到的第一种铺满方式（标记图和铺满图）或 "
     "\"No solution.\" 写入 所有块连接方式.txt。"},
    {Text::about_kolbeck,
     "kolbeck reads 所有块连接方式.txt in the current folder and writes its two grids again with "
     "the shortest route of every connection to 最短连接方式.txt.",
     "kolbeck 读取当前文件夹里的 所有块连接方式.txt，把其中两张图和每条连接的最短路线写入 "
     "最短连接方式.txt。"},
    {Text::about_dunmere,
     "dunmere reads 最短连接方式.txt in the current folder and writes the report, with the "
     "ranking, the start zone and the eight pick-up instructions, to 最后结果.txt (GBK text).",
     "dunmere 读取当前文件夹里的 最短连接方式.txt，把报告（排序结果、启动区和八条抓取指令）写入 "
     "最后结果.txt（GBK 文本）。"},
    {Text::about_planview,
     "planview reads 最短连接方式.txt in the current folder and writes the picture of the plan to "
     "最后结果.svg.",
     "planview 读取当前文件夹里的 最短连接方式.txt，把规划的图片写入 最后结果.svg。"},
    {Text::about_pickup,
     "pickup plans the board in the file named, or in 输入最初格子1-8.txt in the current folder: "
     "in the board's folder it empties the chain's result files, writes them in turn as tavrin, "
     "kolbeck, dunmere and planview do, "
     "and the plan as JSON to 最后结果.json, and prints the start zone and the pick-up "
     "instructions. Exit status: 0 a plan, 2 \"No solution.\", 1 bad input.",
     "pickup 处理所给文件或当前文件夹里 输入最初格子1-8.txt "
     "中的棋盘：在棋盘所在的文件夹里先清空结果文件，再像 tavrin、kolbeck、"
     "dunmere 和 planview 那样依次写出它们，并把规划的 JSON 写入 最后结果.json，最后显示启动区和"
     "抓取指令。退出状态：0 有规划，2 \"No solution.\"，1 输入有错。"},
    {Text::no_solution_line, "No solution.", "无解（No solution.）"},
    {Text::no_cover,
     "The board has no cover: no way of joining its pairs of blocks fills all 64 cells.",
     "这个棋盘没有解：没有一种连接方式能连起每一对方块并铺满全部 64 格。"},
    {Text::no_cover_warned,
     "What tavrin warned of above may be why: the board is not in the usual form (four blocks "
     "of each colour, values 0 to 4, 8 rows of 8).",
     "原因可能是上面 tavrin 警告的问题：这个棋盘不是通常的形式（每种颜色 4 块，数值 0 到 4，8 "
     "行每行 "
     "8 个）。"},
    {Text::sheet_path, "sheet:   {1}", "打印：{1}"},
    {Text::report_path, "report:  {1}", "报告：{1}"},
    {Text::picture_path, "picture: {1}", "图片：{1}"},
    {Text::json_path, "JSON:    {1}", "数据：{1}"},

    {Text::folder_in_use,
     "another run is using this folder: this one stops and leaves the files to it; run again "
     "when it has ended",
     "另一次运行正在使用这个文件夹：这次运行停下，文件留给它；等它结束后再运行"},
    {Text::out_of_memory, "out of memory: the system gives the program no more memory",
     "内存不足：系统不再给这个程序更多内存"},

    {Text::pickup_usage,
     "Usage: {1} [FILE]: plans the board in FILE, or in 输入最初格子1-8.txt in the current "
     "folder, and writes the results beside it; a board file dropped on {1}.exe is planned the "
     "same way; {1} -h, {1} /? or {1} --help shows this text, {1} --version the version.",
     "用法：{1} [文件]：处理这个文件里的棋盘，不给文件时处理当前文件夹里的 输入最初格子1-8.txt，"
     "结果写在它旁边；把棋盘文件拖到 {1}.exe 上也一样；{1} -h、{1} /? 或 {1} --help "
     "显示这段说明，{1} --version 显示版本。"},
    {Text::ends_header, "ends (row,column)", "两端 (行,列)"},
    {Text::unknown_option, "{1}: no such option; pickup --help shows the usage",
     "{1}：没有这个选项；pickup --help 显示用法"},
    {Text::too_many_arguments,
     "takes one board file at most, got {1} arguments; pickup --help shows the usage",
     "最多只接受一个棋盘文件，这里有 {1} 个参数；pickup --help 显示用法"},
    {Text::board_is_a_result,
     "{1}: this is a file that pickup writes its results to, not a board; name the board's file",
     "{1}：这是 pickup 写结果的文件，不是棋盘；请给出棋盘文件"},
    {Text::board_missing, "no board file {1} in the folder {2}", "文件夹 {2} 里没有棋盘文件 {1}"},
    {Text::doubled_extension,
     "; {1} there has its extension twice (Windows hides extensions): rename it {2}",
     "；那里的 {1} 扩展名重复了（Windows 会隐藏扩展名）：把它改名为 {2}"},
    {Text::near_names, "; a name near it there: {1}", "；那里有相近的名字：{1}"},
    {Text::text_files_there, "; the .txt files there: {1}", "；那里的 .txt 文件：{1}"},
    {Text::no_text_files_there, "; the folder holds no .txt file", "；这个文件夹里没有 .txt 文件"},
    {Text::marked_not_pair, "{1}: {2} is no pair value; a block holds 1 to 8",
     "{1}：{2} 不是配对值；方块的值为 1 到 8"},
    {Text::pair_on_third_block, "{1}: pair value {2} on a third block; a pair has two",
     "{1}：配对值 {2} 出现在第三个方块上；一对只有两个"},
    {Text::pair_on_one_block, "{1}: pair value {2} on one block only; a pair has two",
     "{1}：配对值 {2} 只在一个方块上；一对有两个"},
    {Text::pair_missing, "{1}: no block holds pair value {2}", "{1}：没有方块的配对值是 {2}"},
    {Text::cover_not_pair, "{1}: {2} is no pair value; every cell lies on a connection 1 to 8",
     "{1}：{2} 不是配对值；每个格子都在 1 到 8 的某条连接上"},
    {Text::cover_off_block, "{1}: connection {2} over a block of pair value {3}",
     "{1}：连接 {2} 经过配对值为 {3} 的方块"},
    {Text::connection_cut, "{1}: this cell of connection {2} is cut off from its blocks",
     "{1}：连接 {2} 的这个格子与它的方块不相连"},
    {Text::route_outside,
     "{1}: a route of {2} outside its connection, where the cover grid holds {3}; kolbeck never "
     "writes such a route, and a plan made from it would be wrong",
     "{1}：{2} 的路线在它的连接之外（铺满图此处为 {3}）；kolbeck 不会写出这样的路线，由它得出的"
     "方案是错的"},
    {Text::route_misses_block, "{1}: the route of {2} does not reach its block here",
     "{1}：{2} 的路线没有到达这里的方块"},
    {Text::route_cut, "{1}: this cell of the route of {2} is cut off from its blocks",
     "{1}：{2} 的路线的这个格子与它的方块不相连"},
    {Text::route_not_shortest,
     "{1}: the route of {2} has {3} cells, a shortest route inside its connection {4}",
     "{1}：{2} 的路线有 {3} 个格子，它的连接内最短的路线有 {4} 个"},
    {Text::keeps_earlier_result,
     "can be neither emptied nor replaced ({1}): it still holds an earlier result",
     "既不能清空也不能替换（{1}）：其中仍是之前的结果"},
    {Text::this_folder, "this folder", "当前文件夹"},
    {Text::cannot_hold_folder, "cannot hold it for this run: {1}", "无法在运行期间占用它：{1}"},
    {Text::read_only_file_system, "Read-only file system", "只读文件系统"},
    {Text::utf16_suspected,
     "the {1} seems to be UTF-16 text (zero bytes beside its digits and spaces); save it as "
     "ANSI or UTF-8 text",
     "{1}像是 UTF-16 文本（数字和空格旁有零字节），请另存为 ANSI 或 UTF-8 文本"},
    {Text::standard_output, "standard output", "标准输出"},
}};

// Runs at compile time. Leaving out a row moves the later ones down by one and fills the end of
// the array with a zeroed row, whose Text has the number 0; so a missing last row is found as
// well, as 0 is not its position.
constexpr bool in_order() {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].text) != i) return false;
    return true;
}
// text_of indexes the table without looking at the row's own Text, so without this check a
// misplaced row would give a wrong message with no error.
static_assert(in_order(), "kTexts lists every Text once, in the order of the enumeration");

// Only 1 takes the singular; 0 takes the plural, as in "0 blocks". The Chinese rows are the same
// for both, so no case by language is needed.
std::string count_of(Language lang, std::size_t n, Text one, Text many) {
    return say(lang, n == 1 ? one : many, {std::to_string(n)});
}

// The length of the valid UTF-8 sequence at the start of s (2 to 4 bytes, no
// overlong form, no surrogate, nothing above U+10FFFF), or 0.
std::size_t utf8_sequence(std::string_view s) {
    // A position past the end reads as 0, which lies below the range of any continuation byte, so
    // a sequence cut short by the end of s fails instead of being read beyond it.
    auto byte = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    auto continues = [&](std::size_t i, unsigned lo, unsigned hi) {
        return byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned b = byte(0);
    // The lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms of
    // ASCII; the smallest character of two bytes, U+0080, is C2 80.
    if (b >= 0xc2 && b <= 0xdf) return continues(1, 0x80, 0xbf) ? 2 : 0;
    if (b >= 0xe0 && b <= 0xef) {
        // Two lead bytes narrow the range of the second byte. After 0xE0 it starts at 0xA0, since
        // anything lower would be an overlong form of a character below U+0800; after 0xED it
        // stops at 0x9F, since ED A0 80 would be the first surrogate, U+D800.
        unsigned lo = b == 0xe0 ? 0xa0 : 0x80, hi = b == 0xed ? 0x9f : 0xbf;
        return continues(1, lo, hi) && continues(2, 0x80, 0xbf) ? 3 : 0;
    }
    if (b >= 0xf0 && b <= 0xf4) {
        // The same narrowing at the ends of the four-byte range: U+10000 is F0 90 80 80, so a
        // lower second byte would be overlong, and U+10FFFF is F4 8F BF BF, so a higher one would
        // pass the last code point.
        unsigned lo = b == 0xf0 ? 0x90 : 0x80, hi = b == 0xf4 ? 0x8f : 0xbf;
        return continues(1, lo, hi) && continues(2, 0x80, 0xbf) && continues(3, 0x80, 0xbf) ? 4 : 0;
    }
    // ASCII bytes end here too and give 0; utf8_length deals with them before it calls this
    // function.
    return 0;
}

// The code point of one valid UTF-8 character.
char32_t code_point(std::string_view ch) {
    // The cast to unsigned char comes before the mask because char may be signed; the mask then
    // drops the marker bits of a lead or continuation byte.
    auto bits = [&](std::size_t i, unsigned mask) {
        return static_cast<char32_t>(static_cast<unsigned char>(ch[i]) & mask);
    };
    // The number of bytes alone chooses the form and nothing is validated, so ch must be one
    // whole, checked character; an empty view would fall to the last branch and be read past its
    // end. For E3 80 80 the parts are 3, 0 and 0, and 3 << 12 gives U+3000.
    switch (ch.size()) {
        case 1:
            return bits(0, 0x7f);
        case 2:
            return bits(0, 0x1f) << 6 | bits(1, 0x3f);
        case 3:
            return bits(0, 0x0f) << 12 | bits(1, 0x3f) << 6 | bits(2, 0x3f);
        default:
            return bits(0, 0x07) << 18 | bits(1, 0x3f) << 12 | bits(2, 0x3f) << 6 | bits(3, 0x3f);
    }
}

// A character that a console may take as a command (C0 and C1 controls, DEL),
// or one that shows nothing or turns the direction of the text after it, so
// that a line holding it may read as something else: no-break, zero-width and
// other odd spaces, joiners and fillers, direction marks, embeddings,
// overrides and isolates, variation selectors, the byte-order mark, tags.
bool is_hidden(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    // Both ends of a range belong to it. U+3000, the full-width space, is not covered, so quoted
    // shows it as it is and can add the hint about full-width characters.
    static constexpr Range kHidden[] = {
        {0x0000, 0x001f}, {0x007f, 0x00a0},   {0x00ad, 0x00ad},  {0x034f, 0x034f}, {0x061c, 0x061c},
        {0x115f, 0x1160}, {0x17b4, 0x17b5},   {0x180b, 0x180f},  {0x2000, 0x200f}, {0x2028, 0x202f},
        {0x205f, 0x206f}, {0x3164, 0x3164},   {0xfe00, 0xfe0f},  {0xfeff, 0xfeff}, {0xffa0, 0xffa0},
        {0xfff0, 0xfffb}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff}};
    for (const Range& r : kHidden)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// True when s starts with the two bytes of a GBK pair: a lead byte and a trail byte.
bool is_gbk_pair(std::string_view s) {
    if (s.size() < 2) return false;
    auto lead = static_cast<unsigned char>(s[0]), trail = static_cast<unsigned char>(s[1]);
    // The trail range takes in ASCII letters and the backslash (0x5C), so a caller must consume
    // both bytes together, or the trail byte would be shown as a character of its own. Passing
    // this test does not mean that the pair has a character; gbk_character finds that out.
    return lead >= 0x81 && lead <= 0xfe && trail >= 0x40 && trail <= 0xfe && trail != 0x7f;
}

// The UTF-8 character of a GBK pair, or empty: empty too for a pair of the
// user-defined area, which some systems give a private-use character and
// others none.
std::string gbk_character(std::string_view pair) {
    std::string ch = gbk_char_to_utf8(pair);
    // The test for empty comes first because code_point needs at least one byte. Dropping U+E000
    // to U+F8FF makes such a pair come out as \xNN, whichever of the two answers the system gives.
    if (ch.empty() || (code_point(ch) >= 0xe000 && code_point(ch) <= 0xf8ff)) return {};
    return ch;
}

// The length of the character at the start of s when it is valid UTF-8, or 0.
std::size_t utf8_length(std::string_view s) {
    // Reads the first byte unasked, so s must not be empty; the loops that call it test for that.
    return static_cast<unsigned char>(s[0]) < 0x80 ? 1 : utf8_sequence(s);
}

// True when the first kQuotedChars characters of text are valid UTF-8.
bool shown_part_is_utf8(std::string_view text) {
    // Looks just as far as quoted prints, so a bad byte beyond the limit has no say in how the
    // shown part is decoded. Text that ends before the limit passes, and so does empty text.
    for (std::size_t shown = 0; !text.empty() && shown < kQuotedChars; ++shown) {
        std::size_t length = utf8_length(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

// A digit, sign or space typed full-width (U+FF10..FF19, U+FF0B, U+FF0D, U+3000).
bool is_full_width(std::string_view ch) {
    // The full-width space has a different prefix from the other characters and is compared whole.
    // The rest begin with EF BC and differ in the last byte: 0x90 to 0x99 are the digits, so EF BC
    // 91 is a full-width 1, while 0x8B is the plus and 0x8D the minus.
    if (ch == "\xe3\x80\x80") return true;
    if (ch.size() != 3 || !ch.starts_with("\xef\xbc")) return false;
    auto last = static_cast<unsigned char>(ch[2]);
    return (last >= 0x90 && last <= 0x99) || last == 0x8b || last == 0x8d;
}

// Appends every byte as \xNN.
void append_bytes(std::string& out, std::string_view bytes) {
    for (char c : bytes) {
        char buf[8];
        // Without the cast a negative char would be widened to an int and print as eight digits
        // instead of two. One escape takes five bytes of buf, the closing zero included.
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
        out += buf;
    }
}

}  // namespace

// The encoding is settled once for the whole quote, so that one text is never decoded partly as
// UTF-8 and partly as GBK. The bytes CA E4, which open the GBK name of the initial grid file, show
// the choice: CA asks for a continuation byte, E4 is none, and the text is taken as GBK.
std::string quoted(std::string_view text, Language lang) {
    const bool utf8 = shown_part_is_utf8(text);
    std::string out = "\"";
    bool full_width = false;
    // Each turn uses up one character or one undecodable byte, so the limit counts what is shown,
    // not bytes. An escaped character counts once, however many \xNN it takes.
    for (std::size_t shown = 0; !text.empty() && shown < kQuotedChars; ++shown) {
        std::string_view ch;  // the character in UTF-8; empty for bytes shown as \xNN
        std::string decoded;  // a GBK character in UTF-8
        std::size_t length = 1;
        if (utf8) {
            length = utf8_length(text);
            ch = text.substr(0, length);
        } else if (static_cast<unsigned char>(text[0]) < 0x80) {
            ch = text.substr(0, 1);
        } else if (is_gbk_pair(text)) {
            // A byte that is neither ASCII nor the start of a pair matches no branch: ch stays
            // empty and length stays 1, so that byte alone is escaped and reading goes on at the
            // next one.
            length = 2;
            decoded = gbk_character(text.substr(0, length));
            // ch only points into decoded, which is therefore declared outside this branch and
            // lives until ch has been appended. When the pair has no character, length is still 2
            // and both bytes are escaped.
            ch = decoded;
        }
        // The test for empty must stay first, as code_point reads the first byte. A quote mark and
        // a backslash of the text itself become \x22 and \x5C, so that they cannot be mistaken for
        // the end of the quote or for an escape.
        if (ch.empty() || is_hidden(code_point(ch)) || ch == "\"" || ch == "\\") {
            append_bytes(out, text.substr(0, length));
        } else {
            full_width = full_width || is_full_width(ch);
            out += ch;
        }
        // Advances by the bytes used in the source, not by the size of ch: a GBK pair takes two
        // bytes there, while its character in UTF-8 may take three.
        text.remove_prefix(length);
    }
    // Text left over means that the limit stopped the loop, which the dots show. A text of exactly
    // kQuotedChars characters leaves nothing and closes with a plain quote mark.
    out += text.empty() ? "\"" : "...\"";
    if (full_width) out += text_of(lang, Text::full_width_hint);
    return out;
}

// Unlike quoted, this keeps the whole text, leaves quote marks alone and never tries GBK: a byte
// that starts no valid UTF-8 character is escaped alone, and the valid characters around it stay
// readable.
std::string printable(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = utf8_length(text);
        const std::string_view ch = text.substr(0, length == 0 ? 1 : length);
        // The length is tested first because code_point takes valid characters only. A hidden
        // character is escaped byte by byte, so U+200B comes out as \xE2\x80\x8B.
        if (length == 0 || is_hidden(code_point(ch))) {
            append_bytes(out, ch);
        } else if (ch == "\\") {  // doubled, so that a name's own "\x1B" never reads as an escape
            out += "\\\\";
        } else {
            out += ch;
        }
        text.remove_prefix(ch.size());
    }
    return out;
}

// The view points to a string literal and stays valid for the whole run. Places such as {1} are
// still in it; only say fills them.
std::string_view text_of(Language lang, Text text) {
    const Texts& t = kTexts[static_cast<std::size_t>(text)];
    return lang == Language::zh ? t.zh : t.en;
}

// One pass over the pattern: an inserted argument is not scanned again, so a file name that
// contains "{1}" is kept as written. The arguments are copied into the result and need to live
// only until the call returns.
std::string say(Language lang, Text text, std::initializer_list<std::string_view> args) {
    std::string_view pattern = text_of(lang, text);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A place is exactly a brace, one character and a brace. The character less '1' is the
        // index, so {1} gives 0; a character below '1' gives a negative number, which the cast
        // turns into a huge one. Whatever is not below args.size() is copied literally, so a place
        // without an argument stays visible in the message.
        std::size_t n = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}'
                            ? static_cast<std::size_t>(pattern[i + 1] - '1')
                            : args.size();
        if (n < args.size()) {
            out += args.begin()[n];
            // Skips two of the three characters of the place; the loop's own step skips the third.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::string_view source_noun(Language lang, Source source) {
    // Indexed by the number of the Source, so the order here has to follow that enumeration; no
    // check at compile time guards it, unlike the order of kTexts.
    static constexpr Text kNouns[] = {Text::source_file, Text::source_paste, Text::source_text,
                                      Text::source_cells};
    return text_of(lang, kNouns[static_cast<int>(source)]);
}

// Rows and columns count from 0 in a Cell and from 1 in messages: {0, 7} becomes "row 1, column
// 8". The temporary strings live until the end of the full expression, by which time say has
// copied them.
std::string at_cell(Language lang, Cell c) {
    return say(lang, Text::at_cell, {std::to_string(c.row + 1), std::to_string(c.col + 1)});
}

// The joining is left to the in_grid row because the languages differ: English puts a comma
// between grid and cell, as in "cover grid, row 3, column 5", and Chinese puts nothing.
std::string at_cell(Language lang, Text grid, Cell c) {
    return say(lang, Text::in_grid, {text_of(lang, grid), at_cell(lang, c)});
}

// colour must be 1 to 4, as the index is not checked; 0, an empty cell, would read before the
// array.
std::string colour_name(Language lang, int colour) {
    static constexpr Text kNames[] = {Text::blue, Text::red, Text::green, Text::yellow};
    return std::string(text_of(lang, kNames[colour - 1]));
}

// Tests the range before it calls colour_name, so an empty cell or a value that is no colour gives
// "empty". The name is English whatever the language of the messages.
std::string colour_or_empty(int colour) {
    return colour >= 1 && colour <= kColours ? colour_name(Language::en, colour) : "empty";
}

std::string blocks(Language lang, std::size_t n) {
    return count_of(lang, n, Text::blocks_one, Text::blocks_many);
}

std::string values(Language lang, std::size_t n) {
    return count_of(lang, n, Text::values_one, Text::values_many);
}

// Takes the error as an argument instead of reading errno, so calls made since the failure cannot
// change the reason. The listed errors have rows in the table and follow lang; for the others lang
// has no effect.
std::string system_reason(Language lang, int error) {
    switch (error) {
        case ENOENT:
            return say(lang, Text::no_such_file);
        case EACCES:
            return say(lang, Text::permission_denied);
        case EISDIR:
            return say(lang, Text::is_a_directory);
        case ENOSPC:
            return say(lang, Text::disk_full);
        case EROFS:
            return say(lang, Text::read_only_file_system);
        default:
            // The text is copied into the returned string at once, because a later call of
            // strerror may overwrite the buffer it points to.
            return std::strerror(error);
    }
}

}  // namespace planner
