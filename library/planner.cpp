// The C interface (include/planner.h) over the chain in one process.
//
// A plan call runs the chain and copies its result into the caller's struct.
// The JSON and the files are made again from that struct: it holds every field
// the JSON shows, and the four files are pure functions of its three grids.
#include "planner.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "chain.h"
#include "dunmere.h"
#include "file_names.h"
#include "kolbeck.h"
#include "plan_json.h"
#include "planview.h"
#include "tavrin.h"

namespace planner {
namespace {

static_assert(stage1::kMaxRefusalBytes < PLANNER_MESSAGE_SIZE,
              "a refusal with its causes fits the message slot");

// The result does not fit the struct: no input of this version makes one.
struct TooLarge {};
// The struct was not filled by a plan call of this library.
struct NotAPlan {};

// --- Result to struct ------------------------------------------------------------
template <std::size_t N>
void put_text(char (&slot)[N], std::string_view text) {
    if (text.size() >= N || text.find('\0') != std::string_view::npos) throw TooLarge{};
    std::memcpy(slot, text.data(), text.size());
    slot[text.size()] = '\0';
}

// A cell index 0..7 as a position from 1; none (off the board) as 0, 0.
planner_position position_of(const Cell& c) {
    if (!on_board(c.row, c.col)) return {0, 0};
    return {c.row + 1, c.col + 1};
}

void put_grid(int32_t (&slot)[kRows][kCols], const Grid& g) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) slot[r][c] = g[r][c];
}

int32_t put_cells(planner_position (&slot)[kCells], const std::vector<Cell>& cells) {
    if (cells.size() > kCells) throw TooLarge{};
    std::transform(cells.begin(), cells.end(), slot, position_of);
    return static_cast<int32_t>(cells.size());
}

// The outcomes' C codes are the chain's own.
static_assert(static_cast<int32_t>(chain::Outcome::plan) == PLANNER_PLAN &&
              static_cast<int32_t>(chain::Outcome::no_cover) == PLANNER_NO_COVER &&
              static_cast<int32_t>(chain::Outcome::refused) == PLANNER_REFUSED);
void fill(const chain::Result& run, planner_plan& p) {
    p.language = run.language == Language::zh ? PLANNER_CHINESE : PLANNER_ENGLISH;
    p.outcome = static_cast<int32_t>(run.outcome);
    put_text(p.refusal, run.refusal.line);
    if (run.refusal.cell) p.refusal_cell = position_of(*run.refusal.cell);
    const std::vector<std::string> lines = chain::findings(run);
    if (lines.size() > PLANNER_MAX_WARNINGS) throw TooLarge{};
    p.warning_count = static_cast<int32_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) put_text(p.warnings[i], lines[i]);
    p.has_board = run.board.has_value();
    if (run.board) put_grid(p.board, run.board->cells);
    if (run.outcome != chain::Outcome::plan) return;
    put_grid(p.marked, run.marked.cells);
    put_grid(p.cover, run.cover.cells);
    put_grid(p.route, run.route.cells);
    for (int v = 0; v < kPairValues; ++v) {
        const chain::Connection& from = run.connections[v];
        planner_connection& to = p.connections[v];
        to.value = from.value;
        to.colour = from.colour;
        to.first = position_of(from.first);
        to.last = position_of(from.last);
        to.cell_count = put_cells(to.cells, from.cells);
        to.route_length = put_cells(to.route, from.route);
        to.route_cells = from.route_cells;
        to.rank = from.rank;
        p.ranking[v] = {run.ranking[v].value, run.ranking[v].route_cells};
        const chain::Instruction& step = run.instructions[v];
        planner_instruction& out = p.instructions[v];
        out.value = step.value;
        out.colour = step.colour;
        out.count = step.count;
        put_text(out.text, step.utf8);
        put_text(out.text_gbk, step.gbk);
        put_text(out.english, step.english);
    }
    p.start_zone = {run.start_zone.row, run.start_zone.col};
}

bool is_language(int32_t language) {
    return language == PLANNER_ENGLISH || language == PLANNER_CHINESE;
}

// --- Checks of a struct given back ------------------------------------------------
// planner_json and planner_file take a struct the caller holds: before any field
// is used, each is checked to be one a plan call could have written, so that a
// struct spoilt or made up by the caller is refused and never read past its
// slots, overflowed or written as JSON the schema does not allow.
void require(bool holds) {
    if (!holds) throw NotAPlan{};
}

// A text slot ends in a NUL within its bytes.
template <std::size_t N>
bool has_end(const char (&slot)[N]) {
    return std::find(slot, slot + N, '\0') != slot + N;
}

constexpr bool within(int32_t v, int32_t low, int32_t high) {
    return v >= low && v <= high;
}

bool on_board(const planner_position& p) {
    return within(p.row, 1, kRows) && within(p.column, 1, kCols);
}

bool is_none(const planner_position& p) {
    return p.row == 0 && p.column == 0;
}

// Bytes a plan call leaves zero: the fields of an outcome that has none.
bool all_zero(const unsigned char* begin, const unsigned char* end) {
    return std::all_of(begin, end, [](unsigned char b) { return b == 0; });
}
template <typename T>
bool all_zero(const T& field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&field);
    return all_zero(bytes, bytes + sizeof field);
}

template <typename Check>
bool every_cell(const int32_t (&grid)[kRows][kCols], Check check) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (!check(grid[r][c], r, c)) return false;
    return true;
}

int count_of(const int32_t (&grid)[kRows][kCols], int32_t v) {
    int n = 0;
    for (const auto& row : grid) n += static_cast<int>(std::count(row, row + kCols, v));
    return n;
}

// The refusal: a line exactly when refused, its cell on the board or none.
void check_refusal(const planner_plan& p) {
    require(has_end(p.refusal));
    const bool refused = p.outcome == PLANNER_REFUSED;
    require(refused == (p.refusal[0] != '\0'));
    require(is_none(p.refusal_cell) || (refused && on_board(p.refusal_cell)));
}

// The warnings: a count within the slots, each line ending in its slot.
void check_warnings(const planner_plan& p) {
    require(within(p.warning_count, 0, PLANNER_MAX_WARNINGS));
    for (int32_t i = 0; i < p.warning_count; ++i) require(has_end(p.warnings[i]));
}

// The board as read: codes up to 9 (below 0 any), always read unless refused.
void check_board(const planner_plan& p) {
    require(p.has_board == 0 || p.has_board == 1);
    require(p.has_board == 1 || p.outcome == PLANNER_REFUSED);
    if (!p.has_board) return require(all_zero(p.board));
    require(every_cell(p.board, [](int32_t v, int, int) { return v <= kMaxCode; }));
}

// The three grids of a plan: no value above the pair values (a cell of a code
// below 0 keeps it in all three), every block and route cell its cover's value.
void check_grids(const planner_plan& p) {
    require(every_cell(p.cover, [](int32_t v, int, int) { return v <= kPairValues; }));
    for (const auto* grid : {&p.marked, &p.route})
        require(every_cell(*grid,
                           [&](int32_t v, int r, int c) { return v == 0 || v == p.cover[r][c]; }));
}

// A list of cells: a count within the slots, each cell on the board and in
// the grid's cells of the connection's value.
void check_cells(const planner_position (&cells)[kCells], int32_t count,
                 const int32_t (&grid)[kRows][kCols], int32_t value) {
    require(within(count, 0, kCells));
    for (int32_t i = 0; i < count; ++i) {
        const planner_position& q = cells[i];
        require(on_board(q) && grid[q.row - 1][q.column - 1] == value);
    }
}

// Cells in reading order, each after the one before.
bool in_reading_order(const planner_position (&cells)[kCells], int32_t count) {
    auto index = [](const planner_position& q) { return (q.row - 1) * kCols + q.column - 1; };
    for (int32_t i = 1; i < count; ++i)
        if (index(cells[i]) <= index(cells[i - 1])) return false;
    return true;
}

// Connection v: its value and colour, its ends, its cover cells exactly the
// cover grid's of its value, its route on the route grid's.
void check_connection(const planner_plan& p, int32_t v) {
    const planner_connection& c = p.connections[v - 1];
    require(c.value == v && c.colour == colour_of(v));
    for (const planner_position* end : {&c.first, &c.last})
        require(is_none(*end) || on_board(*end));
    check_cells(c.cells, c.cell_count, p.cover, v);
    require(in_reading_order(c.cells, c.cell_count) && c.cell_count == count_of(p.cover, v));
    check_cells(c.route, c.route_length, p.route, v);
    require(c.route_cells == count_of(p.route, v));
    require(c.route_length == 0 || c.route_length == c.route_cells);
    require(within(c.rank, 0, kPairValues));
}

// The ranking, the start zone (a corner of the ring) and the instructions.
void check_steps(const planner_plan& p) {
    for (const planner_ranked& r : p.ranking)
        require(within(r.value, 0, kPairValues) && within(r.route_cells, 0, kCells));
    for (int32_t x : {p.start_zone.row, p.start_zone.column}) require(x == 0 || x == kRows + 1);
    for (const planner_instruction& step : p.instructions) {
        require(within(step.value, 0, kPairValues) && within(step.colour, 0, kColours));
        require(within(step.count, -2, kCells - 2));
        require(has_end(step.text) && has_end(step.text_gbk) && has_end(step.english));
    }
}

// The fields from the marked grid on, which a plan call fills only for a plan.
struct PlanFields {
    const unsigned char* begin;
    const unsigned char* end;
};
PlanFields plan_fields(const planner_plan& p) {
    const auto* base = reinterpret_cast<const unsigned char*>(&p);
    return {base + offsetof(planner_plan, marked), base + sizeof p};
}

void check_plan(const planner_plan& p) {
    require(is_language(p.language));
    require(within(p.outcome, PLANNER_PLAN, PLANNER_REFUSED));
    check_refusal(p);
    check_warnings(p);
    check_board(p);
    if (p.outcome != PLANNER_PLAN) {
        const PlanFields rest = plan_fields(p);
        return require(all_zero(rest.begin, rest.end));
    }
    check_grids(p);
    for (int32_t v = 1; v <= kPairValues; ++v) check_connection(p, v);
    check_steps(p);
}

// --- Struct to result --------------------------------------------------------------
// Each reads fields check_plan has passed.
template <std::size_t N>
std::string text_of(const char (&slot)[N]) {
    return {slot, std::find(slot, slot + N, '\0')};
}

// A position from 1 as a cell index 0..7; 0, 0 (none) as a cell off the board.
Cell cell_of(const planner_position& p) {
    return {p.row - 1, p.column - 1};
}

Grid grid_of(const int32_t (&slot)[kRows][kCols]) {
    Grid g{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) g[r][c] = slot[r][c];
    return g;
}

std::vector<Cell> cells_of(const planner_position (&slot)[kCells], int32_t count) {
    std::vector<Cell> cells(static_cast<std::size_t>(count));
    std::transform(slot, slot + count, cells.begin(), cell_of);
    return cells;
}

chain::Result result_of(const planner_plan& p) {
    check_plan(p);
    chain::Result run;
    run.language = p.language == PLANNER_CHINESE ? Language::zh : Language::en;
    run.outcome = static_cast<chain::Outcome>(p.outcome);  // checked to be one
    run.refusal.line = text_of(p.refusal);
    if (p.refusal_cell.row != 0) run.refusal.cell = cell_of(p.refusal_cell);
    for (int32_t i = 0; i < p.warning_count; ++i)
        run.warnings.push_back({"tavrin", text_of(p.warnings[i])});
    if (p.has_board) run.board = InitialGrid{grid_of(p.board)};
    run.marked = MarkedGrid{grid_of(p.marked)};
    run.cover = CoverGrid{grid_of(p.cover)};
    run.route = RouteGrid{grid_of(p.route)};
    for (int v = 0; v < kPairValues; ++v) {
        const planner_connection& from = p.connections[v];
        chain::Connection& to = run.connections[v];
        to.value = from.value;
        to.colour = from.colour;
        to.first = cell_of(from.first);
        to.last = cell_of(from.last);
        to.cells = cells_of(from.cells, from.cell_count);
        to.route = cells_of(from.route, from.route_length);
        to.route_cells = from.route_cells;
        to.rank = from.rank;
        run.ranking[v] = {p.ranking[v].value, p.ranking[v].route_cells};
        const planner_instruction& step = p.instructions[v];
        run.instructions[v] = {step.value,
                               step.colour,
                               step.count,
                               text_of(step.text),
                               text_of(step.text_gbk),
                               text_of(step.english)};
    }
    run.start_zone = {p.start_zone.row, p.start_zone.column};
    return run;
}

// The bytes of one of the four files, from the outcome and the three grids as
// the programs write them one after another.
std::string file_bytes(const chain::Result& run, int32_t file) {
    if (run.outcome == chain::Outcome::refused) return "";
    stage1::Result cover;
    cover.found = run.outcome == chain::Outcome::plan;
    cover.marked = run.marked;
    cover.cover = run.cover;
    if (file == PLANNER_FILE_CONNECTIONS) return stage1::format_result(cover);
    if (!cover.found) return "";
    stage2::Result routes;
    routes.path = run.route;
    const std::string shortest = stage2::format_result({run.marked, run.cover}, routes);
    if (file == PLANNER_FILE_SHORTEST) return shortest;
    if (file == PLANNER_FILE_REPORT) return stage3::process(shortest).bytes;
    return planview::process(shortest).bytes;
}

// The output into buffer as snprintf writes it.
void put_output(std::string_view out, char* buffer, std::size_t size, std::size_t* length) {
    *length = out.size();
    if (size == 0) return;
    const std::size_t n = std::min(out.size(), size - 1);
    std::memcpy(buffer, out.data(), n);
    buffer[n] = '\0';
}

// Runs body, turning every exception into a status; on an error clears plan,
// when given.
template <typename Body>
int guarded(Body body, planner_plan* cleared = nullptr) {
    int status = PLANNER_OK;
    try {
        body();
    } catch (const NotAPlan&) {
        status = PLANNER_ERROR_ARGUMENT;
    } catch (const std::bad_alloc&) {
        status = PLANNER_ERROR_MEMORY;
    } catch (...) {
        status = PLANNER_ERROR_INTERNAL;
    }
    if (status != PLANNER_OK && cleared) std::memset(cleared, 0, sizeof *cleared);
    return status;
}

Language language_of(int32_t language) {
    return language == PLANNER_CHINESE ? Language::zh : Language::en;
}

// The C file indices are the places of the stages' files in the chain's table.
static_assert(PLANNER_FILES == chain::kStageFiles);
static_assert(chain::kChainFiles[PLANNER_FILE_CONNECTIONS].bytes == &chain::Files::connections &&
              chain::kChainFiles[PLANNER_FILE_SHORTEST].bytes == &chain::Files::shortest &&
              chain::kChainFiles[PLANNER_FILE_REPORT].bytes == &chain::Files::report &&
              chain::kChainFiles[PLANNER_FILE_PICTURE].bytes == &chain::Files::picture);

}  // namespace
}  // namespace planner

using namespace planner;

extern "C" {

int32_t planner_version(void) {
    return PLANNER_VERSION;
}

size_t planner_plan_size(void) {
    return sizeof(planner_plan);
}

int planner_plan_cells(const int32_t cells[PLANNER_CELLS], int32_t language, planner_plan* plan) {
    if (plan == nullptr) return PLANNER_ERROR_ARGUMENT;
    std::memset(plan, 0, sizeof *plan);
    if (cells == nullptr || !is_language(language)) return PLANNER_ERROR_ARGUMENT;
    return guarded(
        [&] {
            std::array<int, kCells> codes{};
            std::copy(cells, cells + kCells, codes.begin());
            fill(chain::plan_board(codes, language_of(language)), *plan);
        },
        plan);
}

int planner_plan_text(const char* text, size_t length, int32_t language, planner_plan* plan) {
    if (plan == nullptr) return PLANNER_ERROR_ARGUMENT;
    std::memset(plan, 0, sizeof *plan);
    if ((text == nullptr && length > 0) || !is_language(language)) return PLANNER_ERROR_ARGUMENT;
    return guarded(
        [&] {
            const std::string_view bytes = text ? std::string_view(text, length) : "";
            fill(chain::plan_board(bytes, language_of(language), {.kind = Source::text}), *plan);
        },
        plan);
}

int planner_json(const planner_plan* plan, char* buffer, size_t size, size_t* length) {
    if (plan == nullptr || (buffer == nullptr && size > 0) || length == nullptr)
        return PLANNER_ERROR_ARGUMENT;
    return guarded([&] { put_output(chain::to_json(result_of(*plan)), buffer, size, length); });
}

int planner_file(const planner_plan* plan, int32_t file, char* buffer, size_t size,
                 size_t* length) {
    if (plan == nullptr || file < 0 || file >= PLANNER_FILES || (buffer == nullptr && size > 0) ||
        length == nullptr)
        return PLANNER_ERROR_ARGUMENT;
    return guarded([&] { put_output(file_bytes(result_of(*plan), file), buffer, size, length); });
}

const char* planner_status_text(int status) {
    switch (status) {
        case PLANNER_OK:
            return "no error";
        case PLANNER_ERROR_ARGUMENT:
            return "bad argument";
        case PLANNER_ERROR_MEMORY:
            return "out of memory";
        case PLANNER_ERROR_INTERNAL:
            return "internal error of the library";
        default:
            return "unknown status";
    }
}

const char* planner_file_name(int32_t file) {
    return file >= 0 && file < PLANNER_FILES ? chain::kChainFiles[file].name.utf8 : nullptr;
}

}  // extern "C"
