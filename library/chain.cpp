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

// The warning lines of one program on its input file, as it prints them.
void add_warnings(Result& run, const char* program, const FileName& input,
                  const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        run.warnings.push_back(
            {program,
             message_line(program, input.utf8, say(run.language, Text::warning, {warning}))});
}

// The English words of an instruction: "pick up 0 red blocks, go to red 2".
std::string english_instruction(const Instruction& step) {
    const std::string colour = step.colour >= 1 && step.colour <= kColours
                                   ? colour_name(Language::en, step.colour)
                                   : "empty";
    std::string line = "pick up " + std::to_string(step.count) + ' ' + colour;
    line += step.count == 1 ? " block" : " blocks";
    line += ", go to " + colour + ' ' + std::to_string(step.value);
    return line;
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
        step.english = english_instruction(step);
    }
    run.start_zone = {plan.zone.sx, plan.zone.sy};
}

}  // namespace

Result plan_board(std::string_view initial_grid_file, Language lang) {
    Result run;
    run.language = lang;
    // The board is read once, for tavrin's stage and for the board as read,
    // even where tavrin refuses the file before reading it.
    const stage1::BoardAsRead board = stage1::read_initial_grid(initial_grid_file, lang);
    if (board.refusal.empty()) run.board = board.codes;
    std::string refused = input_refusal(initial_grid_file, lang);
    if (refused.empty() && !board.refusal.empty()) {
        refused = board.refusal;
        run.refusal.cell = board.at_fault;
    }
    if (!refused.empty()) {
        run.outcome = Outcome::refused;
        run.refusal.line = message_line("tavrin", kInitialGridFile.utf8, refused);
        return run;
    }
    const StageOutput one = stage1::process(board);
    add_warnings(run, "tavrin", kInitialGridFile, one.warnings);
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
    if (!cover.warning.empty()) add_warnings(run, "kolbeck", kConnectionsFile, {cover.warning});
    // The grids dunmere and planview read back are those kolbeck wrote, so
    // their plan is made once, and both print its findings.
    const stage3::Plan plan = stage3::make_plan({connections.marked, connections.map, routes.path});
    std::vector<std::string> found;
    // Never a refusal: kolbeck paints a route only inside its own connection.
    const GridCheck routes_found =
        check_routes(connections.marked, connections.map, routes.path, lang);
    if (!routes_found.warning.empty()) found.push_back(routes_found.warning);
    for (const std::string& warning : stage3::plan_warnings(plan, lang)) found.push_back(warning);
    add_warnings(run, "dunmere", kShortestFile, found);
    add_warnings(run, "planview", kShortestFile, found);
    run.files.report = stage3::format_report(plan);
    run.files.picture = planview::draw(plan);
    add_plan(run, plan, routes);
    run.outcome = Outcome::plan;
    return run;
}

std::string start_zone_line(const Result& run) {
    return stage3::start_zone_line(stage3::kUtf8, {run.start_zone.row, run.start_zone.col, {}});
}

std::string position_text(int row, int col) {
    std::string out = "(";
    out += std::to_string(row);
    out += ',';
    out += std::to_string(col);
    out += ')';
    return out;
}

std::string cell_text(const Cell& c) {
    return position_text(c.row + 1, c.col + 1);
}

std::vector<std::string> findings(const Result& run) {
    std::vector<std::string> lines;
    for (const Warning& w : run.warnings)
        if (std::string_view(w.program) != "planview") lines.push_back(w.line);
    return lines;
}

Result plan_board(const std::array<int, kCells>& cells, Language lang) {
    Grid g{};
    for (int i = 0; i < kCells; ++i) g[i / kCols][i % kCols] = cells[i];
    std::string text;
    append_grid_text(text, g);
    return plan_board(text, lang);
}

}  // namespace planner::chain
