// The C interface against the chain it copies: every field, the JSON made
// again from the struct, the files made again from its grids, the limits of
// its slots, and the calls it refuses.
#include "planner.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "chain.h"
#include "corpus.h"
#include "file_io.h"
#include "fixture.h"
#include "grid_text.h"
#include "plan_check.h"
#include "plan_json.h"

namespace {

using planner::Cell;
using planner::Grid;
using planner::Language;
namespace chain = planner::chain;

// A struct of its own on the heap for each plan: it is 47 KiB.
struct Plan {
    Plan() : p(std::make_unique<planner_plan>()) {}
    std::unique_ptr<planner_plan> p;
    planner_plan* operator->() const { return p.get(); }
};

// The chain on a text as the library reads it: its messages name no file.
chain::Result chain_on_text(std::string_view text, Language lang) {
    return chain::plan_board(text, lang, {.kind = planner::Source::text});
}

Plan plan_text(std::string_view text, int32_t language = PLANNER_ENGLISH) {
    Plan plan;
    EXPECT_EQ(planner_plan_text(text.data(), text.size(), language, plan.p.get()), PLANNER_OK);
    return plan;
}

std::string json_of(const Plan& plan) {
    std::size_t length = 0;
    EXPECT_EQ(planner_json(plan.p.get(), nullptr, 0, &length), PLANNER_OK);
    std::string out(length + 1, '\0');
    EXPECT_EQ(planner_json(plan.p.get(), out.data(), out.size(), &length), PLANNER_OK);
    out.resize(length);
    return out;
}

std::string file_of(const Plan& plan, int32_t file) {
    std::size_t length = 0;
    EXPECT_EQ(planner_file(plan.p.get(), file, nullptr, 0, &length), PLANNER_OK);
    std::string out(length + 1, '\0');
    EXPECT_EQ(planner_file(plan.p.get(), file, out.data(), out.size(), &length), PLANNER_OK);
    out.resize(length);
    return out;
}

std::string text_of(const Grid& g) {
    std::string text;
    planner::append_grid_text(text, g);
    return text;
}

// The struct gives what the chain gives: its JSON, its files, its routes.
void expect_as_chain(const Plan& plan, const chain::Result& run) {
    EXPECT_EQ(json_of(plan), chain::to_json(run));
    EXPECT_EQ(planner::check::plan_consistency(*plan.p), "");
    EXPECT_EQ(planner::check::json_shape(json_of(plan)), "");
    EXPECT_EQ(file_of(plan, PLANNER_FILE_CONNECTIONS), run.files.connections);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_SHORTEST), run.files.shortest);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_REPORT), run.files.report);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_PICTURE), run.files.picture);
}

TEST(PlannerC, WorkedExampleFillsEveryField) {
    const Plan plan = plan_text(read_fixture(kExampleBoard));
    const planner_plan& p = *plan.p;
    EXPECT_EQ(p.outcome, PLANNER_PLAN);
    EXPECT_EQ(p.warning_count, 0);
    EXPECT_EQ(p.has_board, 1);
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
    EXPECT_EQ(blue.route_length, 6);
    EXPECT_EQ(blue.route[1].row, 2);
    EXPECT_EQ(blue.route[1].column, 5);
    EXPECT_EQ(blue.route_cells, 6);
    EXPECT_EQ(blue.rank, 5);
    EXPECT_EQ(p.ranking[0].value, 2);
    EXPECT_EQ(p.ranking[0].route_cells, 2);
    EXPECT_EQ(p.start_zone.row, 9);
    EXPECT_EQ(p.start_zone.column, 9);
    EXPECT_EQ(p.instructions[2].value, 5);
    EXPECT_EQ(p.instructions[2].colour, 1);
    EXPECT_EQ(p.instructions[2].count, 2);
    EXPECT_STREQ(p.instructions[0].text, "抓取颜色为红的0个去红2");
    EXPECT_STREQ(p.instructions[0].text_gbk,
                 "\xd7\xa5\xc8\xa1\xd1\xd5\xc9\xab\xce\xaa\xba\xec\xb5\xc4"
                 "0\xb8\xf6\xc8\xa5\xba\xec"
                 "2");
    EXPECT_STREQ(p.instructions[0].english, "pick up 0 red blocks, go to red 2");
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
            for (int i = 0; i < PLANNER_CELLS; ++i) cells[i] = codes[i] = board[i / 8][i % 8];
            const chain::Result run = chain::plan_board(codes, Language::en);
            Plan from_cells;
            ASSERT_EQ(planner_plan_cells(cells, PLANNER_ENGLISH, from_cells.p.get()), PLANNER_OK);
            expect_as_chain(from_cells, run);
            EXPECT_EQ(json_of(plan_text(text_of(board))), json_of(from_cells));
        }
    }
}

TEST(PlannerC, SlowBoardsInChineseGiveWhatTheChainGives) {
    for (int n = 1; n <= 12; ++n) {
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
        EXPECT_EQ(plan->has_board, 0);
        expect_as_chain(plan, chain_on_text(c.text, c.language == PLANNER_CHINESE ? Language::zh
                                                                                  : Language::en));
    }
}

TEST(PlannerC, NoCoverKeepsTheBoardAndTavrinsFileAlone) {
    const Plan plan = plan_text("1 2 1 2 1 2 1 2 3 4 3 4 3 4 3 4");
    EXPECT_EQ(plan->outcome, PLANNER_NO_COVER);
    EXPECT_EQ(plan->has_board, 1);
    EXPECT_EQ(file_of(plan, PLANNER_FILE_CONNECTIONS), "No solution.\r\n");
    EXPECT_EQ(file_of(plan, PLANNER_FILE_REPORT), "");
    EXPECT_EQ(plan->connections[0].value, 0);
}

// The most warnings and the longest lines that an input can give fit their
// slots: every value no colour and long, each line of its own length, text after the
// board; a refusal quoting sixteen full-width characters in Chinese.
TEST(PlannerC, LongestWarningsAndMessagesFitTheirSlots) {
    std::string many = "1 1\n";  // 63 lines with values, none of 8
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
        EXPECT_EQ(plan->warning_count, static_cast<int>(chain::findings(run).size()));
        expect_as_chain(plan, run);
    }
    // The longest refusals: every colour short with three cells, in a text
    // that ends early, and with values of no colour written long, lines of
    // other than 8 values and blocks past the board.
    std::string ends_early;
    for (int i = 0; i < 51; ++i) ends_early += "0 ";
    std::string worst = "1 1 1 2 2 2 3 3 3 4 4 4\n";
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
            EXPECT_EQ(plan->refusal,
                      chain_on_text(text, language == PLANNER_CHINESE ? Language::zh : Language::en)
                          .refusal.line);
        }
    }
    std::string full_width = "1 ";
    for (int i = 0; i < 20; ++i) full_width += "\xef\xbc\x91";  // １
    const Plan refused = plan_text(full_width, PLANNER_CHINESE);
    EXPECT_EQ(refused->outcome, PLANNER_REFUSED);
    EXPECT_EQ(refused->refusal_cell.column, 2);
    for (const char* hidden :
         {"\x01", "\xe2\x80\x8b"}) {  // quoted as \xNN each: a zero-width space 12 bytes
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
    Plan plan = plan_text(read_fixture(kExampleBoard));
    const std::string json = json_of(plan);
    std::swap(plan->connections[0].route[1], plan->connections[0].route[2]);
    EXPECT_EQ(plan_consistency(*plan.p), "connection 1: the route jumps at step 1");
    plan->connections[0].route_length = 5;
    EXPECT_EQ(plan_consistency(*plan.p),
              "connection 1: the route does not run from the first end to the last");
    plan = plan_text(read_fixture(kExampleBoard));
    plan->instructions[3].count = 3;
    EXPECT_EQ(plan_consistency(*plan.p), "instruction 4 differs from the ranking");

    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = json;
        return out.replace(out.find(from), from.size(), to);
    };
    EXPECT_EQ(json_shape(json), "");
    EXPECT_EQ(json_shape(json.substr(0, json.size() - 3)), "the JSON does not parse");
    EXPECT_EQ(json_shape(replaced("\"rank\": 5", "\"rank\": 9")), "JSON: rank: out of range");
    EXPECT_EQ(json_shape(replaced("\"refusal\": null", "\"refusal\": []")),
              "JSON: refusal for the outcome");
    EXPECT_EQ(
        json_shape(replaced("\"route_cells\": 6, \"rank\": 5", "\"rank\": 5, \"route_cells\": 6")),
        "JSON: a connection: not the keys in their order");
}

// Every field has room for the longest it can hold, and no padding anywhere:
// so the layout is the same on every platform, and in the Python module's copy.
TEST(PlannerC, StructHasNoPadding) {
    EXPECT_EQ(sizeof(planner_position), 8u);
    EXPECT_EQ(sizeof(planner_connection), 4u * 6 + 8 * 2 + 8u * 2 * PLANNER_CELLS);
    EXPECT_EQ(sizeof(planner_instruction), 4u * 3 + 3u * PLANNER_TEXT_SIZE);
    EXPECT_EQ(sizeof(planner_plan), 4u * 4 + PLANNER_MESSAGE_SIZE + 8 +
                                        PLANNER_MAX_WARNINGS * PLANNER_LINE_SIZE + 4u * 4 * 64 +
                                        8 * sizeof(planner_connection) + 8 * 8 + 8 +
                                        8 * sizeof(planner_instruction));
    EXPECT_EQ(planner_plan_size(), sizeof(planner_plan));
    EXPECT_EQ(planner_version(), PLANNER_VERSION);
}

TEST(PlannerC, OutputIsCutLikeSnprintf) {
    const Plan plan = plan_text(read_fixture(kExampleBoard));
    const std::string whole = file_of(plan, PLANNER_FILE_CONNECTIONS);
    for (std::size_t size : {std::size_t{1}, std::size_t{10}, whole.size(), whole.size() + 1}) {
        SCOPED_TRACE(size);
        std::string buffer(size + 4, '#');
        std::size_t length = 0;
        ASSERT_EQ(
            planner_file(plan.p.get(), PLANNER_FILE_CONNECTIONS, buffer.data(), size, &length),
            PLANNER_OK);
        EXPECT_EQ(length, whole.size());
        const std::size_t kept = std::min(size - 1, whole.size());
        EXPECT_EQ(buffer.substr(0, kept), whole.substr(0, kept));
        EXPECT_EQ(buffer[kept], '\0');
        EXPECT_EQ(buffer[size], '#') << "written past the size";
    }
}

TEST(PlannerC, RefusesBadArgumentsAndStructsItDidNotFill) {
    Plan plan;
    const int32_t cells[PLANNER_CELLS] = {};
    std::size_t length = 0;
    char buffer[8];
    EXPECT_EQ(planner_plan_cells(cells, PLANNER_ENGLISH, nullptr), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_cells(nullptr, PLANNER_ENGLISH, plan.p.get()), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_cells(cells, 2, plan.p.get()), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_text(nullptr, 1, PLANNER_ENGLISH, plan.p.get()), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_plan_text(nullptr, 0, PLANNER_ENGLISH, plan.p.get()), PLANNER_OK);
    EXPECT_EQ(plan->outcome, PLANNER_REFUSED);
    EXPECT_EQ(planner_json(plan.p.get(), nullptr, 1, &length), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_json(plan.p.get(), buffer, sizeof buffer, nullptr), PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_file(plan.p.get(), PLANNER_FILES, buffer, sizeof buffer, &length),
              PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_file(plan.p.get(), -1, buffer, sizeof buffer, &length),
              PLANNER_ERROR_ARGUMENT);
    EXPECT_EQ(planner_file_name(PLANNER_FILES), nullptr);
    EXPECT_STREQ(planner_file_name(PLANNER_FILE_REPORT), "最后结果.txt");

    // A struct that no plan call filled, or one whose counts or texts overrun.
    const planner_plan zero{};
    EXPECT_EQ(planner_json(&zero, buffer, sizeof buffer, &length), PLANNER_ERROR_ARGUMENT);
    Plan spoilt = plan_text(read_fixture(kExampleBoard));
    spoilt->connections[3].route_length = PLANNER_CELLS + 1;
    EXPECT_EQ(planner_json(spoilt.p.get(), buffer, sizeof buffer, &length), PLANNER_ERROR_ARGUMENT);
    spoilt->connections[3].route_length = -1;
    EXPECT_EQ(planner_file(spoilt.p.get(), 0, buffer, sizeof buffer, &length),
              PLANNER_ERROR_ARGUMENT);
    spoilt = plan_text(read_fixture(kExampleBoard));
    std::fill(std::begin(spoilt->instructions[7].english),
              std::end(spoilt->instructions[7].english), 'x');
    EXPECT_EQ(planner_json(spoilt.p.get(), buffer, sizeof buffer, &length), PLANNER_ERROR_ARGUMENT);
    spoilt->warning_count = PLANNER_MAX_WARNINGS + 1;
    EXPECT_EQ(planner_json(spoilt.p.get(), buffer, sizeof buffer, &length), PLANNER_ERROR_ARGUMENT);
}

// Structs a plan call could not have filled, each spoilt in one field from a
// real plan: both output calls refuse them before reading a field, never
// reading past a slot or overflowing (a row of INT32_MIN once overflowed).
TEST(PlannerC, OutputCallsRefuseEveryStructNoPlanCallFills) {
    using Spoil = void (*)(planner_plan&);
    struct Case {
        const char* what;
        const char* board;  // "worked", "no cover" or "refused"
        Spoil spoil;
    };
    constexpr int32_t kMin = INT32_MIN;
    const Case cases[] = {
        {"an unknown language", "worked", [](planner_plan& p) { p.language = 2; }},
        {"an unknown outcome", "worked", [](planner_plan& p) { p.outcome = 4; }},
        {"a refused plan", "worked", [](planner_plan& p) { p.outcome = PLANNER_REFUSED; }},
        {"a refusal without its line", "refused", [](planner_plan& p) { p.refusal[0] = '\0'; }},
        {"a refusal line for a plan", "worked", [](planner_plan& p) { p.refusal[0] = 'x'; }},
        {"a refusal without its NUL", "refused",
         [](planner_plan& p) { std::fill(std::begin(p.refusal), std::end(p.refusal), 'x'); }},
        {"a refusal cell of INT32_MIN", "refused",
         [](planner_plan& p) {
             p.refusal_cell = {kMin, 1};
         }},
        {"a refusal cell off the board", "refused",
         [](planner_plan& p) {
             p.refusal_cell = {9, 1};
         }},
        {"a refusal cell for a plan", "worked",
         [](planner_plan& p) {
             p.refusal_cell = {1, 1};
         }},
        {"a warning count below 0", "worked", [](planner_plan& p) { p.warning_count = -1; }},
        {"a warning without its NUL", "worked",
         [](planner_plan& p) {
             p.warning_count = 1;
             std::fill(std::begin(p.warnings[0]), std::end(p.warnings[0]), 'x');
         }},
        {"has_board 2", "worked", [](planner_plan& p) { p.has_board = 2; }},
        {"no board for a plan", "worked", [](planner_plan& p) { p.has_board = 0; }},
        {"a board code above 9", "no cover", [](planner_plan& p) { p.board[7][7] = 10; }},
        {"a grid set without a cover", "no cover", [](planner_plan& p) { p.cover[0][0] = 1; }},
        {"an instruction without a cover", "no cover",
         [](planner_plan& p) { p.instructions[0].text[5] = 'x'; }},
        {"a cover value above 8", "worked", [](planner_plan& p) { p.cover[0][0] = 9; }},
        {"a block off its cover's value", "worked", [](planner_plan& p) { p.marked[0][0] = 8; }},
        {"a route cell off its cover's value", "worked",
         [](planner_plan& p) { p.route[0][0] = p.cover[0][0] % 8 + 1; }},
        {"a connection of another value", "worked",
         [](planner_plan& p) { p.connections[2].value = 4; }},
        {"a connection of another colour", "worked",
         [](planner_plan& p) { p.connections[5].colour = 1; }},
        {"a first end of INT32_MIN", "worked",
         [](planner_plan& p) {
             p.connections[0].first = {kMin, kMin};
         }},
        {"a last end half on the board", "worked",
         [](planner_plan& p) {
             p.connections[0].last = {0, 3};
         }},
        {"a cover cell of INT32_MIN", "worked",
         [](planner_plan& p) { p.connections[0].cells[0].row = kMin; }},
        {"a cover cell off the board", "worked",
         [](planner_plan& p) {
             p.connections[0].cells[0] = {0, 0};
         }},
        {"a cover cell one short", "worked",
         [](planner_plan& p) { --p.connections[0].cell_count; }},
        {"cover cells out of reading order", "worked",
         [](planner_plan& p) { std::swap(p.connections[0].cells[0], p.connections[0].cells[1]); }},
        {"a cover cell of another value", "worked",
         [](planner_plan& p) { p.connections[0].cells[0] = p.connections[1].cells[0]; }},
        {"a route length past its slots", "worked",
         [](planner_plan& p) { p.connections[3].route_length = PLANNER_CELLS + 1; }},
        {"a route cell off its route", "worked",
         [](planner_plan& p) { p.connections[0].route[0] = p.connections[1].route[0]; }},
        {"route cells off the route grid", "worked",
         [](planner_plan& p) { ++p.connections[0].route_cells; }},
        {"a rank of 9", "worked", [](planner_plan& p) { p.connections[0].rank = 9; }},
        {"a ranking value of -1", "worked", [](planner_plan& p) { p.ranking[0].value = -1; }},
        {"ranked route cells of INT32_MIN", "worked",
         [](planner_plan& p) { p.ranking[0].route_cells = kMin; }},
        {"a start zone off the corners", "worked",
         [](planner_plan& p) {
             p.start_zone = {9, 5};
         }},
        {"an instruction's colour 5", "worked",
         [](planner_plan& p) { p.instructions[0].colour = 5; }},
        {"an instruction's count of INT32_MIN", "worked",
         [](planner_plan& p) { p.instructions[0].count = kMin; }},
        {"an instruction's text without its NUL", "worked",
         [](planner_plan& p) {
             std::fill(std::begin(p.instructions[7].text_gbk), std::end(p.instructions[7].text_gbk),
                       'x');
         }},
    };
    const std::map<std::string, std::string> boards = {
        {"worked", read_fixture(kExampleBoard)},
        {"no cover", "1 2 1 2 1 2 1 2 3 4 3 4 3 4 3 4"},
        {"refused", "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 0 99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plan plan = plan_text(boards.at(c.board));
        EXPECT_FALSE(json_of(plan).empty()) << "the plan unspoilt is taken";
        c.spoil(*plan.p);
        std::size_t length = 7;
        char buffer[8] = "#######";
        EXPECT_EQ(planner_json(plan.p.get(), buffer, sizeof buffer, &length),
                  PLANNER_ERROR_ARGUMENT);
        EXPECT_EQ(std::string(buffer), "#######") << "written to";
        for (int32_t file = 0; file < PLANNER_FILES; ++file)
            EXPECT_EQ(planner_file(plan.p.get(), file, buffer, sizeof buffer, &length),
                      PLANNER_ERROR_ARGUMENT);
    }
}

TEST(PlannerC, StatusesInWords) {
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
