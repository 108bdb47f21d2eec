// The C interface against the chain it hands out: every field of the struct,
// the JSON, the files and the warnings' programs the chain made, the limits of
// the struct's slots, and the calls it refuses.
#include "planner.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chain.h"
#include "corpus.h"
#include "file_io.h"
#include "fixture.h"
#include "grid_text.h"
#include "plan_check.h"
#include "plan_json.h"
#include "planner_result.h"

namespace {

using planner::Cell;
using planner::Grid;
using planner::Language;
namespace chain = planner::chain;

using planner::test::file_of;
using planner::test::json_of;
using planner::test::OwnedResult;

// The chain on a text as the library reads it: its messages name no file.
chain::Result chain_on_text(std::string_view text, Language lang) {
    return chain::plan_board(text, lang, {.kind = planner::Source::text});
}

// A plan call's result, and its struct.
struct Plan {
    // Holds ownership of the C result for as long as the Plan lives. The test of bad arguments
    // takes the pointer out with release() and then frees it by hand.
    OwnedResult result;
    // Asks the library for the struct on each access instead of keeping a second pointer beside
    // the result.
    const planner_plan* operator->() const { return planner_result_plan(result.get()); }
    const planner_plan& operator*() const { return *operator->(); }
};

Plan plan_text(std::string_view text, int32_t language = PLANNER_ENGLISH) {
    // The call must be qualified: a bare plan_text here would find this function itself and
    // recurse without end.
    Plan plan{planner::test::plan_text(text, language)};
    // An EXPECT, not an ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // do not compile in a function that returns a Plan.
    EXPECT_NE(plan.result, nullptr);
    return plan;
}

std::string json_of(const Plan& plan) {
    // Passing the raw pointer picks the overload brought in from planner::test; passing the Plan
    // would call this function again.
    return json_of(plan.result.get());
}

std::string file_of(const Plan& plan, int32_t file) {
    return file_of(plan.result.get(), file);
}

// The programs of the warnings, as the result names them.
std::vector<std::string> programs_of(const Plan& plan) {
    std::vector<std::string> programs;
    for (int32_t i = 0; i < plan->warning_count; ++i) {
        const char* program = planner_result_warning_program(plan.result.get(), i);
        // Building a std::string from a null pointer is undefined, so a missing name becomes a
        // word that no expected list contains and the comparison fails readably.
        programs.push_back(program ? program : "(none)");
    }
    // The index one past the last warning must give NULL. With no warnings that is index 0, so
    // this bound is checked for every plan whose programs are read.
    EXPECT_EQ(planner_result_warning_program(plan.result.get(), plan->warning_count), nullptr);
    return programs;
}

// Writes a grid as input text, so that a board can be planned both from its cells and from its
// text.
std::string text_of(const Grid& g) {
    std::string text;
    planner::append_grid_text(text, g);
    return text;
}

// The result gives what the chain gives: its JSON, its files, its routes, the
// programs of its warnings.
void expect_as_chain(const Plan& plan, const chain::Result& run) {
    // The JSON comes from the C result on one side and straight from the chain's own run on the
    // other, so text and language must match as well as the numbers.
    EXPECT_EQ(json_of(plan), chain::to_json(run));
    // The checkers return an empty string when nothing is wrong and otherwise words for what they
    // found, so a failure here prints its cause.
    EXPECT_EQ(planner::check::plan_consistency(*plan), "");
    // The two lists are compared as whole vectors: the order of the warnings counts, not just
    // which programs gave them.
    std::vector<std::string> programs;
    for (const chain::Warning& w : chain::findings(run)) programs.push_back(w.program);
    EXPECT_EQ(programs_of(plan), programs);
    EXPECT_EQ(planner::check::json_shape(json_of(plan)), "");
    EXPECT_EQ(file_of(plan, PLANNER_FILE_CONNECTIONS), run.files.connections);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_SHORTEST), run.files.shortest);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_REPORT), run.files.report);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_PICTURE), run.files.picture);
}

TEST(PlannerC, WorkedExampleFillsEveryField) {
    const Plan plan = plan_text(read_fixture(kExampleBoard));
    const planner_plan& p = *plan;
    EXPECT_EQ(p.outcome, PLANNER_PLAN);
    EXPECT_EQ(p.warning_count, 0);
    EXPECT_EQ(p.has_board, 1);
    // The arrays count from 0 and the positions from 1. The top left block has colour 1 on the
    // board and pair value 5 on the marked grid; instruction 3 below likewise gives value 5 the
    // colour 1. Connections sit at value - 1, so connections[0] is pair value 1.
    EXPECT_EQ(p.board[0][0], 1);
    EXPECT_EQ(p.marked[0][0], 5);
    EXPECT_EQ(p.cover[1][0], 1);
    EXPECT_EQ(p.route[7][7], 2);
    const planner_connection& blue = p.connections[0];
    EXPECT_EQ(blue.value, 1);
    EXPECT_EQ(blue.colour, 1);
    EXPECT_EQ(blue.first.row, 1);
    EXPECT_EQ(blue.first.column, 5);
    EXPECT_EQ(blue.last.row, 3);
    EXPECT_EQ(blue.last.column, 2);
    EXPECT_EQ(blue.cell_count, 14);
    // The length counts cells, both ends included: from (1,5) to (3,2) is 2 rows and 3 columns, 5
    // steps, so 6 cells.
    EXPECT_EQ(blue.route_length, 6);
    EXPECT_EQ(blue.route[1].row, 2);
    EXPECT_EQ(blue.route[1].column, 5);
    EXPECT_EQ(blue.route_cells, 6);
    EXPECT_EQ(blue.rank, 5);
    EXPECT_EQ(p.ranking[0].value, 2);
    EXPECT_EQ(p.ranking[0].route_cells, 2);
    // Positions on the board run from 1 to 8, so (9,9) lies outside it, diagonally beyond the
    // bottom right cell.
    EXPECT_EQ(p.start_zone.row, 9);
    EXPECT_EQ(p.start_zone.column, 9);
    EXPECT_EQ(p.instructions[2].value, 5);
    EXPECT_EQ(p.instructions[2].colour, 1);
    EXPECT_EQ(p.instructions[2].count, 2);
    // The first route in the ranking has 2 cells, which are its two ends, so there are 0 blocks to
    // pick up on the way.
    EXPECT_STREQ(p.instructions[0].text, "抓取颜色为红的0个去红2");
    // The same sentence in GBK bytes. The literal is split before the digits because a hex escape
    // takes every hex digit that follows: "\xc4" and "0" written together would be read as one
    // escape, \xc40.
    EXPECT_STREQ(p.instructions[0].text_gbk,
                 "\xd7\xa5\xc8\xa1\xd1\xd5\xc9\xab\xce\xaa\xba\xec\xb5\xc4"
                 "0\xb8\xf6\xc8\xa5\xba\xec"
                 "2");
    EXPECT_STREQ(p.instructions[0].english, "pick up 0 red blocks, go to red 2");
    // These are compared with stored files, not with a fresh run of the chain, so a mistake shared
    // by the chain and the C interface still shows here.
    EXPECT_EQ(json_of(plan), read_fixture("library/worked_plan.json"));
    EXPECT_EQ(file_of(plan, PLANNER_FILE_CONNECTIONS),
              read_fixture("stage1/worked_first_cover.expected"));
    EXPECT_EQ(file_of(plan, PLANNER_FILE_SHORTEST), read_fixture("stage3/worked_shortest.txt"));
    EXPECT_EQ(file_of(plan, PLANNER_FILE_REPORT), read_fixture("stage3/worked_report.txt"));
    EXPECT_EQ(file_of(plan, PLANNER_FILE_PICTURE), read_fixture("stage3/worked_picture.svg"));
    EXPECT_EQ(planner::check::plan_consistency(p), "");
}

TEST(PlannerC, CellsAndTextOfGeneratedBoardsGiveWhatTheChainGives) {
    for (planner::corpus::Kind kind : planner::corpus::kKinds) {
        for (int index = 0; index < 30; ++index) {
            SCOPED_TRACE(std::string(planner::corpus::kind_name(kind)) + " " +
                         std::to_string(index));
            const Grid board = planner::corpus::board(kind, index);
            int32_t cells[PLANNER_CELLS];
            std::array<int, PLANNER_CELLS> codes{};
            // Fills both inputs with the same board: reading position 9 is [1][1], the second
            // row's second cell. The C call takes int32_t cells and the chain takes a std::array
            // of int.
            for (int i = 0; i < PLANNER_CELLS; ++i) cells[i] = codes[i] = board[i / 8][i % 8];
            const chain::Result run = chain::plan_board(codes, Language::en);
            const Plan from_cells{planner::test::plan_cells(cells, PLANNER_ENGLISH)};
            ASSERT_NE(from_cells.result, nullptr);
            expect_as_chain(from_cells, run);
            // The text route into the library must end in the same JSON as the cell route, so
            // nothing in the JSON may depend on which way the board came in.
            EXPECT_EQ(json_of(plan_text(text_of(board))), json_of(from_cells));
        }
    }
}

TEST(PlannerC, SlowBoardsInChineseGiveWhatTheChainGives) {
    for (int n = 1; n <= 12; ++n) {
        // The file numbers have two digits, so 1 to 9 need a leading zero: fuzz-01 up to fuzz-12.
        const std::string name =
            "slow/fuzz-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".txt";
        SCOPED_TRACE(name);
        const std::string text = read_fixture(name);
        const Plan plan = plan_text(text, PLANNER_CHINESE);
        EXPECT_EQ(plan->language, PLANNER_CHINESE);
        expect_as_chain(plan, chain_on_text(text, Language::zh));
    }
}

TEST(PlannerC, RefusalsGiveTavrinsLineAndCell) {
    struct Case {
        std::string text;
        int32_t language;
        const char* line;
        int32_t row, column;
    };
    // Row and column are those of the value at fault, counted from 1: 99 is the 18th value, so two
    // full rows of 8 come before it and it is second in row 3. A refusal about the text as a
    // whole, such as one that ends early or is a byte over the size limit, has the cell 0, 0.
    const Case cases[] = {
        {"1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 0 99", PLANNER_ENGLISH,
         "row 3, column 2: value 99 is above 9", 3, 2},
        {"1 1 1 x", PLANNER_ENGLISH, "row 1, column 4: expected a number, found \"x\"", 1, 4},
        {"", PLANNER_ENGLISH,
         "the text holds no values; a board is 64 values, 0 to 4, row by row from the top", 0, 0},
        {"1 1 1 1 2 2 2 2 3 3 3 3 4 4 4", PLANNER_CHINESE,
         "文本在第 15 个数后就结束了，棋盘应有 64 个数；颜色 4（黄）只有 3 块（第 2 行第 5 "
         "列、第 2 行第 6 列、第 2 行第 7 列），颜色 1 到 4 每种都要 4 块",
         0, 0},
        {std::string(planner::kMaxInputBytes + 1, ' '), PLANNER_ENGLISH,
         "the text is larger than 1048576 bytes, far more than a grid file holds", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Plan plan = plan_text(c.text, c.language);
        EXPECT_EQ(plan->outcome, PLANNER_REFUSED);
        EXPECT_STREQ(plan->refusal, c.line);
        EXPECT_EQ(plan->refusal_cell.row, c.row);
        EXPECT_EQ(plan->refusal_cell.column, c.column);
        // No board is reported even where many values were read before the refusal, so a caller
        // must look at has_board before using the grids.
        EXPECT_EQ(plan->has_board, 0);
        expect_as_chain(plan, chain_on_text(c.text, c.language == PLANNER_CHINESE ? Language::zh
                                                                                  : Language::en));
    }
}

TEST(PlannerC, NoCoverKeepsTheBoardAndTavrinsFileAlone) {
    // Sixteen values are enough to be accepted, since each colour has its four blocks; the plan
    // then fails at the cover, not at the reading.
    const Plan plan = plan_text("1 2 1 2 1 2 1 2 3 4 3 4 3 4 3 4");
    EXPECT_EQ(plan->outcome, PLANNER_NO_COVER);
    EXPECT_EQ(plan->has_board, 1);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_CONNECTIONS), "No solution.\r\n");
    EXPECT_EQ(file_of(plan, PLANNER_FILE_REPORT), "");
    // A pair value of 0 marks an unfilled connection slot; real ones start at 1.
    EXPECT_EQ(plan->connections[0].value, 0);
}

// Each warning names the program that found it: on a board of six greens,
// tavrin counts a fifth block, kolbeck and dunmere a third block of a pair
// value, and dunmere the pair value left without a route.
TEST(PlannerC, WarningsNameTheProgramThatFoundThem) {
    // The ASSERT on the outcome comes before any warning is looked at, so a refused board stops
    // the test at its real cause.
    const Plan plan = plan_text(read_fixture("odd/six_greens.txt"));
    ASSERT_EQ(plan->outcome, PLANNER_PLAN);
    EXPECT_EQ(programs_of(plan),
              (std::vector<std::string>{"tavrin", "kolbeck", "dunmere", "dunmere"}));
    // rfind with position 0 can match at the very start and nowhere else, which makes this a test
    // of the prefix.
    EXPECT_EQ(std::string(plan->warnings[3]).rfind("warning: pair value 3 (green) has no route", 0),
              0u);
}

// The most warnings and the longest lines that an input can give fit their
// slots: every value no colour and long, each line of its own length, text after the
// board; a refusal quoting sixteen full-width characters in Chinese.
TEST(PlannerC, LongestWarningsAndMessagesFitTheirSlots) {
    std::string many = "1 1\n";  // 63 lines with values, none of 8
    // The values add up to one full board: 2 on the first line, 46 here and 16 in the four colour
    // lines make 64. The x that follows is then past the board and does not cause a refusal. The
    // two extra 1s give colour 1 six blocks instead of four.
    for (int i = 2; i < 48; ++i) many += "-1000000000000000000000000000\n";
    for (int colour = 1; colour <= 4; ++colour)
        for (int k = 0; k < 4; ++k) many += std::to_string(colour) + (k == 3 ? "\n" : " ");
    many += "x\n";
    for (int32_t language : {PLANNER_ENGLISH, PLANNER_CHINESE}) {
        const Plan plan = plan_text(many, language);
        EXPECT_NE(plan->outcome, PLANNER_REFUSED) << plan->refusal;
        EXPECT_GT(plan->warning_count, 50);
        const chain::Result run =
            chain_on_text(many, language == PLANNER_CHINESE ? Language::zh : Language::en);
        // An equal count shows that no finding was dropped for want of a slot; expect_as_chain
        // then compares the JSON and the programs.
        EXPECT_EQ(plan->warning_count, static_cast<int>(chain::findings(run).size()));
        expect_as_chain(plan, run);
    }
    // The longest refusals: every colour short with three cells, in a text
    // that ends early, and with values of no colour written long, lines of
    // other than 8 values and blocks past the board.
    std::string ends_early;
    // 51 zeros and the twelve blocks added below make 63 values, one short of a board.
    for (int i = 0; i < 51; ++i) ends_early += "0 ";
    std::string worst = "1 1 1 2 2 2 3 3 3 4 4 4\n";
    // This must come before worst grows: ends_early takes just the line with three blocks of each
    // colour.
    ends_early += worst;
    for (int line = 0; line < 7; ++line) {
        for (int k = 0; k < 7; ++k) worst += "-1000000000000000000000000000 ";
        worst += "\n";
    }
    worst += "5 6 7\n1\n2\n3\n4\n";
    for (const std::string& text : {ends_early, worst}) {
        for (int32_t language : {PLANNER_ENGLISH, PLANNER_CHINESE}) {
            const Plan plan = plan_text(text, language);
            EXPECT_EQ(plan->outcome, PLANNER_REFUSED);
            // The right side is a std::string, so the contents are compared, not the addresses. A
            // line cut to fit its slot would differ from the chain's.
            EXPECT_EQ(plan->refusal,
                      chain_on_text(text, language == PLANNER_CHINESE ? Language::zh : Language::en)
                          .refusal.line);
        }
    }
    std::string full_width = "1 ";
    // Three bytes of UTF-8 per character, and 20 of them, more than the sixteen that a refusal
    // quotes. The leading "1 " is a valid first value, which puts the fault in column 2.
    for (int i = 0; i < 20; ++i) full_width += "\xef\xbc\x91";  // １
    const Plan refused = plan_text(full_width, PLANNER_CHINESE);
    EXPECT_EQ(refused->outcome, PLANNER_REFUSED);
    EXPECT_EQ(refused->refusal_cell.column, 2);
    for (const char* hidden :
         {"\x01", "\xe2\x80\x8b"}) {  // quoted as \xNN each: a zero-width space 12 bytes
        // Each byte grows to four when quoted, so these short inputs give longer messages than
        // their size suggests.
        std::string bytes = "1 ";
        for (int i = 0; i < 20; ++i) bytes += hidden;
        const Plan quoted = plan_text(bytes, PLANNER_CHINESE);
        EXPECT_EQ(quoted->outcome, PLANNER_REFUSED);
        EXPECT_EQ(quoted->refusal, chain_on_text(bytes, Language::zh).refusal.line);
    }
}

// The checks of the fuzz target catch a broken plan and a broken JSON.
TEST(PlannerC, ChecksCatchBrokenPlansAndJson) {
    using planner::check::json_shape;
    using planner::check::plan_consistency;
    const Plan planned = plan_text(read_fixture(kExampleBoard));
    const std::string json = json_of(planned);
    // The result's struct is const, so the damage is done to a copy; the copy is on the heap
    // because eight connections with their routes make it large.
    auto plan = std::make_unique<planner_plan>(*planned);
    std::swap(plan->connections[0].route[1], plan->connections[0].route[2]);
    EXPECT_EQ(plan_consistency(*plan), "connection 1: the route jumps at step 1");
    // The swapped cells are still in place, yet the message changes: the check of a route's ends
    // comes before the check of its steps. With length 5 the route stops one cell short of its
    // last end.
    plan->connections[0].route_length = 5;
    EXPECT_EQ(plan_consistency(*plan),
              "connection 1: the route does not run from the first end to the last");
    // A fresh copy is needed, since the broken connection would otherwise be reported before the
    // instruction.
    plan = std::make_unique<planner_plan>(*planned);
    // Index 3 is instruction 4 in the message, which counts from 1.
    plan->instructions[3].count = 3;
    EXPECT_EQ(plan_consistency(*plan), "instruction 4 differs from the ranking");

    // Changes the first match in a copy of the JSON. The text looked for must be there: find would
    // otherwise give npos, and replace throws out_of_range on that. The return type is deduced as
    // a std::string, so no reference to the local copy escapes.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = json;
        return out.replace(out.find(from), from.size(), to);
    };
    EXPECT_EQ(json_shape(json), "");
    EXPECT_EQ(json_shape(json.substr(0, json.size() - 3)), "the JSON does not parse");
    // There are eight ranks, so 9 is the first value past the range.
    EXPECT_EQ(json_shape(replaced("\"rank\": 5", "\"rank\": 9")), "JSON: rank: out of range");
    EXPECT_EQ(json_shape(replaced("\"refusal\": null", "\"refusal\": []")),
              "JSON: refusal for the outcome");
    // The same keys and values in another order are still valid JSON, but the checker treats the
    // order of the keys as part of the format.
    EXPECT_EQ(
        json_shape(replaced("\"route_cells\": 6, \"rank\": 5", "\"rank\": 5, \"route_cells\": 6")),
        "JSON: a connection: not the keys in their order");
}

// Every field has room for the longest it can hold, and no padding anywhere:
// so the layout is the same on every platform.
TEST(PlannerC, StructHasNoPadding) {
    EXPECT_EQ(sizeof(planner_position), 8u);
    // Six numbers, the two end positions and two arrays of 64 positions: 24 + 16 + 1024 = 1064
    // bytes. Any padding would make sizeof larger than this sum.
    EXPECT_EQ(sizeof(planner_connection), 4u * 6 + 8 * 2 + 8u * 2 * PLANNER_CELLS);
    EXPECT_EQ(sizeof(planner_instruction), 4u * 3 + 3u * PLANNER_TEXT_SIZE);
    // The terms follow the kinds of field: four numbers, the refusal and its cell, the warning
    // lines, four grids of 64 numbers, eight connections, eight ranking records of 8 bytes, the
    // start zone and eight instructions. A new field must be added to this sum.
    EXPECT_EQ(sizeof(planner_plan), 4u * 4 + PLANNER_MESSAGE_SIZE + 8 +
                                        PLANNER_MAX_WARNINGS * PLANNER_LINE_SIZE + 4u * 4 * 64 +
                                        8 * sizeof(planner_connection) + 8 * 8 + 8 +
                                        8 * sizeof(planner_instruction));
    // The function answers for the library that is linked and the macro for the header compiled
    // here, so a mismatch of the two shows.
    EXPECT_EQ(planner_version(), PLANNER_VERSION);
}

// The layout table names every byte of each struct once: its fields, in the
// order of their offsets, follow each other from 0 to the struct's size.
TEST(PlannerC, LayoutTableTilesEachStruct) {
    std::size_t count = 0;
    const planner_field* table = planner_plan_layout(&count);
    std::map<std::string, std::int64_t> sizes;
    // The inner map is keyed by offset, so the walk below goes in memory order whatever the order
    // of the table.
    std::map<std::string, std::map<int32_t, const planner_field*>> fields;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = table[i].name;
        const std::size_t dot = name.find('.');
        // A name without a dot stands for a whole struct and gives its size; "struct.field" is one
        // of its fields.
        if (dot == std::string::npos) {
            EXPECT_EQ(table[i].offset, 0) << name;
            EXPECT_EQ(table[i].count, 1) << name;
            sizes[name] = table[i].size;
        } else {
            // emplace reports false when the offset is already taken, which would mean two fields
            // at one place.
            EXPECT_TRUE(fields[name.substr(0, dot)].emplace(table[i].offset, &table[i]).second)
                << name << " shares its offset";
        }
    }
    // Counted before the lookups by name below, because operator[] on a map adds any name it does
    // not find.
    EXPECT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes["planner_plan"], static_cast<std::int64_t>(sizeof(planner_plan)));
    for (const auto& [type, by_offset] : fields) {
        std::int64_t end = 0;
        for (const auto& [offset, field] : by_offset) {
            // end is where the field before stopped. A larger offset is a gap and a smaller one an
            // overlap; two 4-byte fields, for example, must lie at 0 and 4 to end at 8.
            EXPECT_EQ(offset, end) << field->name << " does not follow the field before";
            end = offset + std::int64_t{field->count} * field->size;
        }
        // Fields of a struct that has no entry of its own fail here too, since sizes[type] is then
        // 0.
        EXPECT_EQ(end, sizes[type]) << type << " ends past its last field";
    }
    // at throws if no field starts at this offset. The warnings are one entry of many slots, with
    // the size being that of a single line.
    const planner_field& warnings = *fields["planner_plan"].at(offsetof(planner_plan, warnings));
    EXPECT_STREQ(warnings.name, "planner_plan.warnings");
    EXPECT_EQ(warnings.count, PLANNER_MAX_WARNINGS);
    EXPECT_EQ(warnings.size, PLANNER_LINE_SIZE);
}

// The texts a result holds end in a NUL past their length; a NULL result,
// an unknown file or a warning past the last give NULL.
TEST(PlannerC, AccessorsGiveTheResultsTextsOrNull) {
    const Plan plan = plan_text(read_fixture(kExampleBoard));
    const planner_result* result = plan.result.get();
    // Starts at a value other than 0, so that a call that leaves the length unset is likely to be
    // noticed.
    std::size_t length = 7;
    const char* json = planner_result_json(result, &length);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json[length], '\0');
    EXPECT_EQ(planner_result_json(result, nullptr), json) << "the same bytes each time";
    // Files are numbered from 0, which makes PLANNER_FILES itself the first unknown number tried
    // below.
    for (int32_t file = 0; file < PLANNER_FILES; ++file) {
        const char* bytes = planner_result_file(result, file, &length);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(bytes[length], '\0');
        EXPECT_EQ(std::strlen(bytes), length) << "no NUL inside file " << file;
    }
    EXPECT_EQ(planner_result_file(result, PLANNER_FILES, &length), nullptr);
    EXPECT_EQ(planner_result_file(result, -1, &length), nullptr);
    EXPECT_EQ(planner_result_warning_program(result, 0), nullptr)
        << "the worked board warns of nothing";
    EXPECT_EQ(planner_result_warning_program(result, -1), nullptr);
    EXPECT_EQ(planner_result_plan(nullptr), nullptr);
    EXPECT_EQ(planner_result_json(nullptr, &length), nullptr);
    EXPECT_EQ(planner_result_file(nullptr, 0, &length), nullptr);
    EXPECT_EQ(planner_result_warning_program(nullptr, 0), nullptr);
    // Has no result to check: freeing NULL must simply do nothing.
    planner_result_free(nullptr);
}

TEST(PlannerC, RefusesBadArgumentsLeavingNoResult) {
    const int32_t cells[PLANNER_CELLS] = {};
    // A live result serves as the value already in the out pointer. Each refused call must
    // overwrite it with NULL but not free it, since the same pointer is put back for the next call
    // and freed once at the end.
    planner_result* const kept = plan_text("").result.release();
    planner_result* result = kept;
    EXPECT_EQ(planner_plan_cells(cells, PLANNER_ENGLISH, nullptr), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_text("", 0, PLANNER_ENGLISH, nullptr), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_cells(nullptr, PLANNER_ENGLISH, &result), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(result, nullptr);
    result = kept;
    EXPECT_EQ(planner_plan_cells(cells, 2, &result), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(result, nullptr);
    result = kept;
    // A null text is refused here because its length is 1; with length 0, further down, it counts
    // as an empty text.
    EXPECT_EQ(planner_plan_text(nullptr, 1, PLANNER_ENGLISH, &result), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(result, nullptr);
    result = kept;
    EXPECT_EQ(planner_plan_text("1", 1, -1, &result), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(result, nullptr);
    planner_result_free(kept);
    // The status tells whether the call worked and the outcome what became of the board: an empty
    // text gives PLANNER_OK and a result that holds a refusal.
    EXPECT_EQ(planner_plan_text(nullptr, 0, PLANNER_ENGLISH, &result), PLANNER_OK);
    // Takes over the new result, so it is freed when the test ends; kept was freed just before.
    const OwnedResult empty(result);
    EXPECT_EQ(planner_result_plan(result)->outcome, PLANNER_REFUSED);
    EXPECT_EQ(planner_file_name(PLANNER_FILES), nullptr);
    EXPECT_STREQ(planner_file_name(PLANNER_FILE_REPORT), "最后结果.txt");
}

TEST(PlannerC, StatusesInWords) {
    // Numbers on both sides of the known statuses, down to INT_MIN, must get the fallback words,
    // so the status cannot be used as an index unchecked.
    const std::pair<int, const char*> cases[] = {
        {PLANNER_OK, "no error"},
        {PLANNER_ERROR_ARGUMENT, "bad argument"},
        {PLANNER_ERROR_MEMORY, "out of memory"},
        {PLANNER_ERROR_INTERNAL, "internal error of the library"},
        {4, "unknown status"},
        {-1, "unknown status"},
        {INT_MIN, "unknown status"}};
    for (const auto& [status, words] : cases) EXPECT_STREQ(planner_status_text(status), words);
}

}  // namespace
