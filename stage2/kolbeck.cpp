#include "kolbeck.h"

#include <utility>

#include "chain_files.h"
#include "grid_checks.h"
#include "grid_text.h"
#include "int_read.h"

namespace planner::stage2 {
namespace {

// The values the tables are sized for: a marked value above 9, or a cover value
// outside 0..9 at a first endpoint (where it picks the value searched), has no entry.
std::string check_values(const Connections& c, Language lang) {
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        if (c.marked[at.row][at.col] > kMaxCode)
            return say(
                lang, Text::value_above,
                {at_cell(lang, Text::marked_grid, at), std::to_string(c.marked[at.row][at.col])});
    }
    Endpoints e = find_endpoints(c.marked);
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        int v = c.map[at.row][at.col];
        if (e.ar[at.row][at.col] && (v < 0 || v > kMaxCode))
            return say(lang, Text::cover_value_out_of_range,
                       {at_cell(lang, Text::cover_grid, at), std::to_string(v),
                        std::to_string(c.marked[at.row][at.col])});
    }
    return "";
}

}  // namespace

std::string read_connections(std::string_view text, Connections& c, Language lang) {
    c = Connections{};
    if (text.empty()) return say(lang, Text::empty_input, {"tavrin"});
    IntReader reader(strip_byte_order_mark(text));
    if (is_no_solution(reader.rest())) return say(lang, Text::no_solution);
    const NamedGrid grids[] = {{Text::marked_grid, c.marked.cells},
                               {Text::cover_grid, c.map.cells}};
    std::string error = read_grids(reader, grids, lang);
    if (error.empty()) error = check_values(c, lang);
    return error;
}

Endpoints find_endpoints(const MarkedGrid& marked) {
    Endpoints e;
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        int v = marked[row][col];
        if (v <= 0) continue;
        lu& r = e.road[v];
        if (r.sx < 0) {
            r.sx = row;
            r.sy = col;
            e.ar[row][col] = true;
        } else {
            r.fx = row;
            r.fy = col;
        }
    }
    return e;
}

Result shorten(const Connections& c) {
    Endpoints e = find_endpoints(c.marked);
    // searched[v]: v has had its search. Every value 0 to 9 starts out unsearched
    // but 9 when the marked grid holds a 9: that one counts as done, so no route
    // is painted for it. Kept: the route grid's bytes depend on it.
    bool searched[kMaxCode + 1] = {};
    searched[kMaxCode] = e.road[kMaxCode].sx >= 0;

    Result result;
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        if (!e.ar[row][col]) continue;
        int ch = c.map[row][col];
        if (searched[ch]) continue;
        searched[ch] = true;
        RouteResult r = paint_shortest_route(c.map, ch, e.road[ch], {row, col}, result.path);
        result.searches.push_back({{row, col}, ch, r.minn});
        result.routes[ch] = std::move(r.route);
        result.nodes += r.nodes;
    }
    return result;
}

std::string format_result(const Connections& c, const Result& result) {
    std::string out;
    append_grid_text(out, c.marked.cells);
    out += kLineEnd;
    append_grid_text(out, c.map.cells);
    out += kLineEnd;
    append_grid_text(out, result.path.cells);
    return out;
}

StageOutput process(std::string_view input, Language lang) {
    Connections c;
    StageOutput out;
    out.error = read_connections(input, c, lang);
    if (!out.error.empty()) return out;
    out.bytes = format_result(c, shorten(c));
    if (GridCheck found = check_cover(c.marked, c.map, lang); !found.warning.empty())
        out.warnings.push_back(std::move(found.warning));
    return out;
}

}  // namespace planner::stage2
