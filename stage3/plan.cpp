#include "plan.h"

#include <algorithm>
#include <cstdlib>

#include "chain_files.h"
#include "grid_checks.h"
#include "int_read.h"

namespace planner::stage3 {
namespace {

// Counts the route cells of every pair value 1..8; other values count nowhere.
Census census(const RouteGrid& map) {
    Census ar{};
    for (const auto& row : map) {
        for (int v : row) {
            if (v < 1 || v > kPairValues) continue;
            ar[v - 1].color = v;
            ++ar[v - 1].sum;
        }
    }
    return ar;
}

// The ranking order: fewer route cells first. Pair values are never compared.
bool cmp(const col& a, const col& b) {
    return a.sum < b.sum;
}

// Sorts the records by cmp, stably, so equal sums stay in ascending pair-value order.
void rank(Census& ar) {
    std::stable_sort(ar.begin(), ar.end(), cmp);
}

// The taxicab distance between (x, y) and (r, c).
int ma(int x, int y, int r, int c) {
    return std::abs(x - r) + std::abs(y - c);
}

// The change made to the extents x (rows) and y (columns) after each corner's
// scan, by the target value; the next corner's scan starts from the result.
// Kept: the report's bytes depend on it (the extents counted from 16 and
// negated, where the distance to each corner would measure the route).
void adjust_extents(int target, int& x, int& y) {
    switch (target) {
        case 1:
        case 4:
            y = -y;
            break;
        case 2:
            x = 16 - x;
            break;
        case 3:
            y = 16 - y;
            break;
        default:
            break;
    }
}

// Chooses the start zone from the route cells that hold the target value: the
// corner of smallest distance, the earlier corner on a tie.
StartZone start_zone(const RouteGrid& map, int target) {
    StartZone zone;
    int minn = 63;
    // Kept: the report's bytes depend on it (the extents carried over from one
    // corner to the next, never reset).
    int x = 0, y = 0;
    for (std::size_t k = 0; k < kCorners.size(); ++k) {
        const Corner corner = kCorners[k];
        for (int i = 1; i <= kRows; ++i) {
            for (int j = 1; j <= kCols; ++j) {
                if (map[i - 1][j - 1] != target) continue;
                x = std::max(x, std::abs(i - corner.row));
                y = std::max(y, std::abs(j - corner.col));
            }
        }
        adjust_extents(target, x, y);
        const int d = ma(corner.row, corner.col, x, y);
        zone.distance[k] = d;
        if (d < minn) {
            minn = d;
            zone.sx = corner.row;
            zone.sy = corner.col;
        }
    }
    return zone;
}

}  // namespace

std::string read_grids(std::string_view text, Grids& grids, Language lang) {
    grids = Grids{};
    if (text.empty()) return say(lang, Text::empty_input, {"kolbeck"});
    IntReader reader(strip_byte_order_mark(text));
    const NamedGrid sections[] = {{Text::marked_grid, grids.marked.cells},
                                  {Text::cover_grid, grids.cover.cells},
                                  {Text::route_grid, grids.map.cells}};
    return planner::read_grids(reader, sections, lang);
}

Plan make_plan(const Grids& grids) {
    Plan plan{grids, census(grids.map), {}};
    rank(plan.ar);
    plan.zone = start_zone(grids.map, plan.ar[0].color);
    return plan;
}

std::vector<std::string> plan_warnings(const Plan& plan, Language lang) {
    std::vector<std::string> warnings;
    const Census ar = census(plan.grids.map);  // record v - 1 counts pair value v
    for (int v = 1; v <= kPairValues; ++v) {
        const std::string value = std::to_string(v), name = colour_name(lang, colour_of(v));
        const int sum = ar[v - 1].sum;
        if (sum == 0) warnings.push_back(say(lang, Text::no_route, {value, name}));
        if (sum == 1)
            warnings.push_back(
                say(lang, Text::negative_count, {value, name, std::to_string(sum - 2)}));
    }
    return warnings;
}

StageOutput plan_output(std::string_view input, Language lang, std::string (*form)(const Plan&)) {
    Grids grids;
    StageOutput out;
    out.error = read_grids(input, grids, lang);
    if (!out.error.empty()) return out;
    GridCheck found = check_routes(grids.marked, grids.cover, grids.map, lang);
    if (!found.refusal.empty()) {
        out.error = std::move(found.refusal);
        return out;
    }
    const Plan plan = make_plan(grids);
    out.bytes = form(plan);
    if (!found.warning.empty()) out.warnings.push_back(std::move(found.warning));
    for (std::string& warning : plan_warnings(plan, lang))
        out.warnings.push_back(std::move(warning));
    return out;
}

}  // namespace planner::stage3
