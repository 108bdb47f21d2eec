#include "grid_checks.h"

#include <array>

namespace planner {
namespace {

constexpr int kUnreached = -1;

bool is_pair_value(int v) {
    return v >= 1 && v <= kPairValues;
}

std::string value_text(int v) {
    return std::to_string(v);
}

// The region of the cells where a grid holds one value around a start cell.
struct Region {
    Grid dist;      // moves from the start inside the region; kUnreached outside it
    int cells = 0;  // in the region, the start included
};

// The region of v around start, by steps between side neighbours.
Region steps_within(const Grid& grid, int v, Cell start) {
    Region region;
    for (auto& row : region.dist) row.fill(kUnreached);
    std::array<Cell, kCells> queue;
    int head = 0, tail = 0;
    region.dist[start.row][start.col] = 0;
    queue[tail++] = start;
    constexpr int kRowStep[4] = {-1, 1, 0, 0}, kColStep[4] = {0, 0, -1, 1};
    while (head < tail) {
        const Cell c = queue[head++];
        for (int i = 0; i < 4; ++i) {
            const int r = c.row + kRowStep[i], col = c.col + kColStep[i];
            if (!on_board(r, col) || grid[r][col] != v || region.dist[r][col] != kUnreached)
                continue;
            region.dist[r][col] = region.dist[c.row][c.col] + 1;
            queue[tail++] = {r, col};
        }
    }
    region.cells = tail;
    return region;
}

// The cells of every value 1..8 in grid.
std::array<int, kPairValues + 1> cells_of_values(const Grid& grid) {
    std::array<int, kPairValues + 1> cells{};
    for (const auto& row : grid)
        for (int v : row)
            if (is_pair_value(v)) ++cells[v];
    return cells;
}

// The two blocks of every pair value, in reading order, once check_pairs holds.
using Blocks = std::array<std::array<Cell, 2>, kPairValues + 1>;

// Every block holds a pair value, and every pair value stands on two blocks.
std::string check_pairs(const MarkedGrid& marked, Blocks& blocks, Language lang) {
    std::array<int, kPairValues + 1> count{};
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        const int v = marked[at];
        if (v == kEmpty) continue;
        if (!is_pair_value(v))
            return say(lang, Text::marked_not_pair,
                       {at_cell(lang, Text::marked_grid, at), value_text(v)});
        if (count[v] == 2)
            return say(lang, Text::pair_on_third_block,
                       {at_cell(lang, Text::marked_grid, at), value_text(v)});
        blocks[v][count[v]++] = at;
    }
    for (int v = 1; v <= kPairValues; ++v) {
        if (count[v] == 0)
            return say(lang, Text::pair_missing, {text_of(lang, Text::marked_grid), value_text(v)});
        if (count[v] == 1)
            return say(lang, Text::pair_on_one_block,
                       {at_cell(lang, Text::marked_grid, blocks[v][0]), value_text(v)});
    }
    return "";
}

// Every cover cell holds a pair value, and every block lies under its own.
std::string check_cover_values(const MarkedGrid& marked, const CoverGrid& cover, Language lang) {
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        if (!is_pair_value(cover[at]))
            return say(lang, Text::cover_not_pair,
                       {at_cell(lang, Text::cover_grid, at), value_text(cover[at])});
        if (marked[at] != kEmpty && cover[at] != marked[at])
            return say(lang, Text::cover_off_block,
                       {at_cell(lang, Text::cover_grid, at), value_text(cover[at]),
                        value_text(marked[at])});
    }
    return "";
}

// Each connection's region around its first block, as found by its search.
using Reach = std::array<Region, kPairValues + 1>;

// The cells of every connection form one region around its first block.
std::string check_connections_joined(const CoverGrid& cover, const Blocks& blocks, Reach& reach,
                                     Language lang) {
    const std::array<int, kPairValues + 1> cells = cells_of_values(cover.cells);
    bool joined = true;
    for (int v = 1; v <= kPairValues; ++v) {
        reach[v] = steps_within(cover.cells, v, blocks[v][0]);
        joined = joined && reach[v].cells == cells[v];
    }
    if (joined) return "";
    for (int i = 0; i < kCells; ++i) {  // the first cell cut off
        const Cell at = cell_at(i);
        if (reach[cover[at]].dist[at.row][at.col] == kUnreached)
            return say(lang, Text::connection_cut,
                       {at_cell(lang, Text::cover_grid, at), value_text(cover[at])});
    }
    return "";
}

// The first fault of the marked grid against the cover, in the order checked.
std::string first_cover_fault(const MarkedGrid& marked, const CoverGrid& cover, Blocks& blocks,
                              Reach& reach, Language lang) {
    std::string fault = check_pairs(marked, blocks, lang);
    if (fault.empty()) fault = check_cover_values(marked, cover, lang);
    if (fault.empty()) fault = check_connections_joined(cover, blocks, reach, lang);
    return fault;
}

// A route cell outside its own connection: never painted by kolbeck on a
// consistent cover, where each search is for its first block's own value.
std::string route_outside_connection(const CoverGrid& cover, const RouteGrid& route,
                                     Language lang) {
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        if (route[at] != kEmpty && route[at] != cover[at])
            return say(lang, Text::route_outside,
                       {at_cell(lang, Text::route_grid, at), value_text(route[at]),
                        value_text(cover[at])});
    }
    return "";
}

// The route of v holds both blocks, is joined from end to end and is shortest
// inside its connection, whose region around the first block is in_cover.
std::string check_route(const RouteGrid& route, int v, const std::array<Cell, 2>& ends, int cells,
                        const Region& in_cover, Language lang) {
    for (const Cell end : ends)
        if (route[end] != v)
            return say(lang, Text::route_misses_block,
                       {at_cell(lang, Text::route_grid, end), value_text(v)});
    const Region along = steps_within(route.cells, v, ends[0]);
    for (int i = 0; i < kCells && along.cells != cells; ++i) {  // the first cell cut off
        const Cell at = cell_at(i);
        if (route[at] == v && along.dist[at.row][at.col] == kUnreached)
            return say(lang, Text::route_cut, {at_cell(lang, Text::route_grid, at), value_text(v)});
    }
    const int shortest = in_cover.dist[ends[1].row][ends[1].col] + 1;
    if (cells != shortest)
        return say(lang, Text::route_not_shortest,
                   {at_cell(lang, Text::route_grid, ends[0]), value_text(v), value_text(cells),
                    value_text(shortest)});
    return "";
}

}  // namespace

GridCheck check_cover(const MarkedGrid& marked, const CoverGrid& cover, Language lang) {
    Blocks blocks{};
    Reach reach;
    return {"", first_cover_fault(marked, cover, blocks, reach, lang)};
}

GridCheck check_routes(const MarkedGrid& marked, const CoverGrid& cover, const RouteGrid& route,
                       Language lang) {
    GridCheck found;
    Blocks blocks{};
    Reach reach;
    found.warning = first_cover_fault(marked, cover, blocks, reach, lang);
    if (!found.warning.empty()) return found;
    found.refusal = route_outside_connection(cover, route, lang);
    if (!found.refusal.empty()) return found;
    const std::array<int, kPairValues + 1> cells = cells_of_values(route.cells);
    for (int v = 1; v <= kPairValues && found.warning.empty(); ++v)
        if (cells[v] >= 2)
            found.warning = check_route(route, v, blocks[v], cells[v], reach[v], lang);
    return found;
}

}  // namespace planner
