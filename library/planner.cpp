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

int32_t outcome_code(chain::Outcome outcome) {
    switch (outcome) {
        case chain::Outcome::plan:
            return PLANNER_PLAN;
        case chain::Outcome::no_cover:
            return PLANNER_NO_COVER;
        case chain::Outcome::refused:
            break;
    }
    return PLANNER_REFUSED;
}

void fill(const chain::Result& run, planner_plan& p) {
    p.language = run.language == Language::zh ? PLANNER_CHINESE : PLANNER_ENGLISH;
    p.outcome = outcome_code(run.outcome);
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

// --- Struct to result --------------------------------------------------------------
template <std::size_t N>
std::string text_of(const char (&slot)[N]) {
    const char* end = std::find(slot, slot + N, '\0');
    if (end == slot + N) throw NotAPlan{};
    return {slot, end};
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
    if (count < 0 || count > kCells) throw NotAPlan{};
    std::vector<Cell> cells(static_cast<std::size_t>(count));
    std::transform(slot, slot + count, cells.begin(), cell_of);
    return cells;
}

chain::Result result_of(const planner_plan& p) {
    chain::Result run;
    if (p.language != PLANNER_ENGLISH && p.language != PLANNER_CHINESE) throw NotAPlan{};
    run.language = p.language == PLANNER_CHINESE ? Language::zh : Language::en;
    switch (p.outcome) {
        case PLANNER_PLAN:
            run.outcome = chain::Outcome::plan;
            break;
        case PLANNER_NO_COVER:
            run.outcome = chain::Outcome::no_cover;
            break;
        case PLANNER_REFUSED:
            run.outcome = chain::Outcome::refused;
            break;
        default:
            throw NotAPlan{};
    }
    run.refusal.line = text_of(p.refusal);
    if (p.refusal_cell.row != 0) run.refusal.cell = cell_of(p.refusal_cell);
    if (p.warning_count < 0 || p.warning_count > PLANNER_MAX_WARNINGS) throw NotAPlan{};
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

bool is_language(int32_t language) {
    return language == PLANNER_ENGLISH || language == PLANNER_CHINESE;
}

Language language_of(int32_t language) {
    return language == PLANNER_CHINESE ? Language::zh : Language::en;
}

constexpr FileName kFiles[PLANNER_FILES] = {kConnectionsFile, kShortestFile, kReportFile,
                                            kPictureFile};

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

const char* planner_file_name(int32_t file) {
    return file >= 0 && file < PLANNER_FILES ? kFiles[file].utf8 : nullptr;
}

}  // extern "C"
