#include "chain.h"

#include <algorithm>
#include <utility>

#include "chain_files.h"
#include "file_names.h"
#include "grid_checks.h"
#include "grid_text.h"
#include "kolbeck.h"
#include "plan.h"
#include "planview.h"
#include "report.h"
#include "stage_main.h"
#include "tavrin.h"
#include "words.h"

namespace planner::chain {
namespace {

// A message of a program on its input: the line it prints for a file, the
// message alone where no file was read.
std::string labelled(const BoardSource& source, const char* program, std::string_view input,
                     std::string_view what) {
    return source.kind == Source::file ? message_line(program, input, what) : std::string(what);
}

// The file a program reads, as its lines name it: tavrin's the board's, the
// others' the file of the program before.
std::string_view input_of(std::string_view program, const BoardSource& source) {
    if (program == "tavrin") return source.file;
    return program == "kolbeck" ? kConnectionsFile.utf8 : kShortestFile.utf8;
}

// The warning lines of one program on its input, as it prints them for a file.
void add_warnings(Result& run, const BoardSource& source, const char* program,
                  const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        run.warnings.push_back({program, labelled(source, program, input_of(program, source),
                                                  say(run.language, Text::warning, {warning}))});
}

// The plan data of the grids kolbeck wrote and dunmere read.
void add_plan(Result& run, const stage3::Plan& plan, stage2::Result& routes) {
    const stage3::Grids& grids = plan.grids;
    run.marked = grids.marked;
    run.cover = grids.cover;
    run.route = grids.map;
    const stage2::Endpoints ends = stage2::find_endpoints(grids.marked);
    for (int v = 1; v <= kPairValues; ++v) {
        Connection& c = run.connections[v - 1];
        c.value = v;
        c.colour = colour_of(v);
        const stage2::lu& end = ends.road[v];
        c.first = {end.sx, end.sy};
        c.last = {end.fx, end.fy};
        for (int i = 0; i < kCells; ++i) {
            const Cell at = cell_at(i);
            if (grids.cover[at] == v) c.cells.push_back(at);
            if (grids.map[at] == v) ++c.route_cells;
        }
        c.route = std::move(routes.routes[v]);
    }
    for (int k = 0; k < kPairValues; ++k) {
        const stage3::col& record = plan.ar[k];
        run.ranking[k] = {record.color, record.sum};
        if (record.color >= 1) run.connections[record.color - 1].rank = k + 1;
        Instruction& step = run.instructions[k];
        step.value = record.color;
        step.colour = record.color >= 1 ? colour_of(record.color) : 0;
        step.count = record.sum - 2;
        step.utf8 = stage3::instruction(stage3::kUtf8, record);
        step.gbk = stage3::instruction(stage3::kGbk, record);
        step.english = stage3::english_instruction(record);
    }
    run.start_zone = {plan.zone.sx, plan.zone.sy};
}

// tavrin's reading of the board into the run: its refusal, or the board as
// read and its warnings. The board is read once, for tavrin's stage and for
// the board as read, even where tavrin refuses the text before reading it.
stage1::BoardAsRead read_into(Result& run, std::string_view text, const BoardSource& source) {
    run.source = source.kind;
    stage1::BoardAsRead board =
        stage1::read_initial_grid(text, run.language, source.kind, source.placed);
    if (board.refusal.empty()) run.board = board.codes;
    std::string refused = input_refusal(text, run.language, source.kind);
    if (refused.empty() && !board.refusal.empty()) {
        refused = board.refusal;
        run.refusal.cell = board.at_fault;
    }
    if (refused.empty()) {
        add_warnings(run, source, "tavrin", board.warnings);
    } else {
        board.refusal = refused;
        run.refusal.line = labelled(source, "tavrin", source.file, refused);
    }
    return board;
}

}  // namespace

Result plan_board(std::string_view initial_grid_file, Language lang, const BoardSource& source) {
    Result run;
    run.language = lang;
    const stage1::BoardAsRead board = read_into(run, initial_grid_file, source);
    if (!board.refusal.empty()) {
        run.outcome = Outcome::refused;
        return run;
    }
    const StageOutput one = stage1::process(board);
    run.files.connections = one.bytes;
    if (is_no_solution(one.bytes)) {
        run.outcome = Outcome::no_cover;
        return run;
    }
    // tavrin wrote a cover: kolbeck, dunmere and planview take it as they take
    // the file, and each accepts what the one before wrote.
    stage2::Connections connections;
    stage2::read_connections(one.bytes, connections, lang);
    stage2::Result routes = stage2::shorten(connections);
    run.files.shortest = stage2::format_result(connections, routes);
    // The checks each program makes of its input, so that the run warns as they do.
    const GridCheck cover = check_cover(connections.marked, connections.map, lang);
    if (!cover.warning.empty()) add_warnings(run, source, "kolbeck", {cover.warning});
    // The grids dunmere and planview read back are those kolbeck wrote, so
    // their plan is made once, and both print its findings.
    const stage3::Plan plan = stage3::make_plan({connections.marked, connections.map, routes.path});
    std::vector<std::string> found;
    // Never a refusal: kolbeck paints a route only inside its own connection.
    const GridCheck routes_found =
        check_routes(connections.marked, connections.map, routes.path, lang);
    if (!routes_found.warning.empty()) found.push_back(routes_found.warning);
    for (const std::string& warning : stage3::plan_warnings(plan, lang)) found.push_back(warning);
    add_warnings(run, source, "dunmere", found);
    add_warnings(run, source, "planview", found);
    run.files.report = stage3::format_report(plan);
    run.files.picture = planview::draw(plan);
    add_plan(run, plan, routes);
    run.outcome = Outcome::plan;
    return run;
}

Result read_board(std::string_view initial_grid_file, Language lang, const BoardSource& source) {
    Result run;
    run.language = lang;
    read_into(run, initial_grid_file, source);
    return run;
}

Result as_printed_for_files(Result run, std::string_view initial_grid_file) {
    if (run.source == Source::file) return run;
    Result as_file;
    as_file.language = run.language;
    read_into(as_file, initial_grid_file, {});
    for (const Warning& w : run.warnings)
        if (std::string_view(w.program) != "tavrin")
            as_file.warnings.push_back(
                {w.program, message_line(w.program, input_of(w.program, {}), w.line)});
    run.source = Source::file;
    run.refusal = as_file.refusal;
    run.warnings = std::move(as_file.warnings);
    return run;
}

const Connection* connection_of(const Result& run, const Instruction& step) {
    return step.value >= 1 && step.value <= kPairValues ? &run.connections[step.value - 1]
                                                        : nullptr;
}

std::vector<Warning> findings(const Result& run) {
    std::vector<Warning> found;
    for (const Warning& w : run.warnings)
        if (std::string_view(w.program) != "planview") found.push_back(w);
    return found;
}

Result plan_board(const std::array<int, kCells>& cells, Language lang) {
    Grid g{};
    for (int i = 0; i < kCells; ++i) g[i / kCols][i % kCols] = cells[i];
    std::string text;
    append_grid_text(text, g);
    return plan_board(text, lang, {.kind = Source::cells});
}

}  // namespace planner::chain
