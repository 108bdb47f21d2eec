// The C interface (include/planner.h) over the chain in one process.
//
// A plan call runs the chain once and keeps what it made in the result it
// hands out: the run, with the files the stages wrote, and the plan copied
// into the C struct. The JSON is written from the run when first asked for
// (most C callers read the struct alone). Nothing is made from the struct.
#include "planner.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "chain.h"
#include "file_names.h"
#include "plan_json.h"
#include "tavrin.h"

// What a plan call made, kept as it made it until the caller frees it.
struct planner_result {
    planner_plan plan;
    planner::chain::Result run;
    std::vector<const char*> warning_programs;  // of plan.warnings, in their order
    // The run's JSON once asked for; threads that ask at once each write it,
    // the first to finish keeps it.
    mutable std::atomic<const std::string*> json{nullptr};
    ~planner_result() { delete json.load(); }
};

namespace planner {
namespace {

static_assert(stage1::kMaxRefusalBytes < PLANNER_MESSAGE_SIZE,
              "a refusal with its causes fits the message slot");

// The result does not fit the struct: no input of this version makes one.
struct TooLarge {};

// --- Result to struct ------------------------------------------------------------
template <std::size_t N>
void put_text(char (&slot)[N], std::string_view text) {
    // N counts the ending NUL, so a slot of 4 takes "abc" but not "abcd". A NUL inside the text is
    // refused because text_of stops at the first one and would give back less than was put in.
    if (text.size() >= N || text.find('\0') != std::string_view::npos) throw TooLarge{};
    std::memcpy(slot, text.data(), text.size());
    slot[text.size()] = '\0';
}

// A cell index 0..7 as a position from 1; none (off the board) as 0, 0.
planner_position position_of(const Cell& c) {
    // Positions on the board start at 1, so row 0 can stand for no cell: {0, 7} becomes {1, 8},
    // and an off-board cell can't be mistaken for a real one.
    if (!on_board(c.row, c.col)) return {0, 0};
    return {c.row + 1, c.col + 1};
}

void put_grid(int32_t (&slot)[kRows][kCols], const Grid& g) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) slot[r][c] = g[r][c];
}

int32_t put_cells(planner_position (&slot)[kCells], const std::vector<Cell>& cells) {
    // Must come before the transform, which writes through slot with no bound of its own. Entries
    // past the returned count are left as they were.
    if (cells.size() > kCells) throw TooLarge{};
    std::transform(cells.begin(), cells.end(), slot, position_of);
    return static_cast<int32_t>(cells.size());
}

// The outcomes' C codes are the chain's own.
static_assert(static_cast<int32_t>(chain::Outcome::plan) == PLANNER_PLAN &&
              static_cast<int32_t>(chain::Outcome::no_cover) == PLANNER_NO_COVER &&
              static_cast<int32_t>(chain::Outcome::refused) == PLANNER_REFUSED);
void fill(const chain::Result& run, const std::vector<chain::Warning>& found, planner_plan& p) {
    p.language = run.language == Language::zh ? PLANNER_CHINESE : PLANNER_ENGLISH;
    p.outcome = static_cast<int32_t>(run.outcome);
    put_text(p.refusal, run.refusal.line);
    if (run.refusal.cell) p.refusal_cell = position_of(*run.refusal.cell);
    if (found.size() > PLANNER_MAX_WARNINGS) throw TooLarge{};
    p.warning_count = static_cast<int32_t>(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) put_text(p.warnings[i], found[i].line);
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

// --- The struct's layout -------------------------------------------------------
// A field of a struct: its offset, the elements of its outer array and the
// bytes of one; a struct alone: its size.
template <typename Member>
constexpr planner_field field_of(const char* name, std::size_t offset) {
    using Outer = std::remove_extent_t<Member>;
    return {name, static_cast<int32_t>(offset),
            static_cast<int32_t>(std::is_array_v<Member> ? std::extent_v<Member> : 1),
            static_cast<int32_t>(sizeof(Outer))};
}
#define PLANNER_FIELD(type, member) \
    field_of<decltype(type::member)>(#type "." #member, offsetof(type, member))
#define PLANNER_STRUCT(type) field_of<type>(#type, 0)

constexpr planner_field kLayout[] = {
    PLANNER_STRUCT(planner_position),
    PLANNER_FIELD(planner_position, row),
    PLANNER_FIELD(planner_position, column),
    PLANNER_STRUCT(planner_connection),
    PLANNER_FIELD(planner_connection, value),
    PLANNER_FIELD(planner_connection, colour),
    PLANNER_FIELD(planner_connection, first),
    PLANNER_FIELD(planner_connection, last),
    PLANNER_FIELD(planner_connection, cell_count),
    PLANNER_FIELD(planner_connection, cells),
    PLANNER_FIELD(planner_connection, route_length),
    PLANNER_FIELD(planner_connection, route),
    PLANNER_FIELD(planner_connection, route_cells),
    PLANNER_FIELD(planner_connection, rank),
    PLANNER_STRUCT(planner_ranked),
    PLANNER_FIELD(planner_ranked, value),
    PLANNER_FIELD(planner_ranked, route_cells),
    PLANNER_STRUCT(planner_instruction),
    PLANNER_FIELD(planner_instruction, value),
    PLANNER_FIELD(planner_instruction, colour),
    PLANNER_FIELD(planner_instruction, count),
    PLANNER_FIELD(planner_instruction, text),
    PLANNER_FIELD(planner_instruction, text_gbk),
    PLANNER_FIELD(planner_instruction, english),
    PLANNER_STRUCT(planner_plan),
    PLANNER_FIELD(planner_plan, language),
    PLANNER_FIELD(planner_plan, outcome),
    PLANNER_FIELD(planner_plan, refusal),
    PLANNER_FIELD(planner_plan, refusal_cell),
    PLANNER_FIELD(planner_plan, warning_count),
    PLANNER_FIELD(planner_plan, warnings),
    PLANNER_FIELD(planner_plan, has_board),
    PLANNER_FIELD(planner_plan, board),
    PLANNER_FIELD(planner_plan, marked),
    PLANNER_FIELD(planner_plan, cover),
    PLANNER_FIELD(planner_plan, route),
    PLANNER_FIELD(planner_plan, connections),
    PLANNER_FIELD(planner_plan, ranking),
    PLANNER_FIELD(planner_plan, start_zone),
    PLANNER_FIELD(planner_plan, instructions),
};
#undef PLANNER_FIELD
#undef PLANNER_STRUCT

// Runs body, turning every exception into a status.
template <typename Body>
int guarded(Body body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        return PLANNER_ERROR_MEMORY;
    } catch (...) {
        return PLANNER_ERROR_INTERNAL;
    }
    return PLANNER_OK;
}

// Maps anything but Chinese to English, so callers check is_language first.
Language language_of(int32_t language) {
    return language == PLANNER_CHINESE ? Language::zh : Language::en;
}

// The C file indices are the places of the stages' files in the chain's table.
static_assert(PLANNER_FILES == chain::kStageFiles);
static_assert(chain::kChainFiles[PLANNER_FILE_CONNECTIONS].bytes == &chain::Files::connections &&
              chain::kChainFiles[PLANNER_FILE_SHORTEST].bytes == &chain::Files::shortest &&
              chain::kChainFiles[PLANNER_FILE_REPORT].bytes == &chain::Files::report &&
              chain::kChainFiles[PLANNER_FILE_PICTURE].bytes == &chain::Files::picture);

// The run handed out: its struct filled, its JSON written, its files and the
// programs of its warnings kept.
std::unique_ptr<planner_result> result_of(chain::Result run) {
    auto made = std::make_unique<planner_result>();  // the struct all zero
    const std::vector<chain::Warning> found = chain::findings(run);
    fill(run, found, made->plan);
    for (const chain::Warning& w : found) made->warning_programs.push_back(w.program);
    made->run = std::move(run);
    return made;
}

// The result's JSON, written the first time it is asked for.
const std::string& json_of(const planner_result& result) {
    const std::string* kept = result.json.load(std::memory_order_acquire);
    if (kept) return *kept;
    auto written = std::make_unique<const std::string>(chain::to_json(result.run));
    if (result.json.compare_exchange_strong(kept, written.get(), std::memory_order_acq_rel))
        return *written.release();
    return *kept;  // another thread's, written first
}

// Plans by run into *result, which is NULL after an error.
template <typename Run>
int handed_out(planner_result** result, Run run) {
    return guarded([&] { *result = result_of(run()).release(); });
}

// A text the result holds, its length to *length when asked.
const char* text_out(const std::string& text, std::size_t* length) {
    if (length) *length = text.size();
    return text.c_str();
}

}  // namespace
}  // namespace planner

using namespace planner;

extern "C" {

int32_t planner_version(void) {
    return PLANNER_VERSION;
}

int planner_plan_cells(const int32_t cells[PLANNER_CELLS], int32_t language,
                       planner_result** result) {
    if (result == nullptr) return PLANNER_ERROR_ARGUMENT;
    *result = nullptr;
    if (cells == nullptr || !is_language(language)) return PLANNER_ERROR_ARGUMENT;
    return handed_out(result, [&] {
        std::array<int, kCells> codes{};
        std::copy(cells, cells + kCells, codes.begin());
        return chain::plan_board(codes, language_of(language));
    });
}

int planner_plan_text(const char* text, size_t length, int32_t language, planner_result** result) {
    if (result == nullptr) return PLANNER_ERROR_ARGUMENT;
    *result = nullptr;
    if ((text == nullptr && length > 0) || !is_language(language)) return PLANNER_ERROR_ARGUMENT;
    return handed_out(result, [&] {
        const std::string_view bytes = text ? std::string_view(text, length) : "";
        return chain::plan_board(bytes, language_of(language), {.kind = Source::text});
    });
}

void planner_result_free(planner_result* result) {
    delete result;
}

const planner_plan* planner_result_plan(const planner_result* result) {
    return result ? &result->plan : nullptr;
}

const char* planner_result_json(const planner_result* result, size_t* length) {
    if (result == nullptr) return nullptr;
    const char* json = nullptr;
    guarded([&] { json = text_out(json_of(*result), length); });
    return json;
}

const char* planner_result_file(const planner_result* result, int32_t file, size_t* length) {
    if (result == nullptr || file < 0 || file >= PLANNER_FILES) return nullptr;
    return text_out(result->run.files.*chain::kChainFiles[file].bytes, length);
}

const char* planner_result_warning_program(const planner_result* result, int32_t warning) {
    if (result == nullptr || warning < 0 ||
        static_cast<std::size_t>(warning) >= result->warning_programs.size())
        return nullptr;
    return result->warning_programs[warning];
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

const planner_field* planner_plan_layout(size_t* count) {
    if (count) *count = std::size(kLayout);
    return kLayout;
}

const char* planner_file_name(int32_t file) {
    return file >= 0 && file < PLANNER_FILES ? chain::kChainFiles[file].name.utf8 : nullptr;
}

}  // extern "C"
