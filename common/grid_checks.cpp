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

// Moves from start to every cell of the region of cells where grid holds v,
// by steps between side neighbours inside it; kUnreached elsewhere.
Grid steps_within(const Grid& grid, int v, Cell start) {
    Grid dist;
    for (auto& row : dist) row.fill(kUnreached);
    std::array<Cell, kCells> queue;
    int head = 0, tail = 0;
    dist[start.row][start.col] = 0;
    queue[tail++] = start;
    constexpr int kRowStep[4] = {-1, 1, 0, 0}, kColStep[4] = {0, 0, -1, 1};
    while (head < tail) {
        const Cell c = queue[head++];
        for (int i = 0; i < 4; ++i) {
            const int r = c.row + kRowStep[i], col = c.col + kColStep[i];
            if (!on_board(r, col) || grid[r][col] != v || dist[r][col] != kUnreached) continue;
            dist[r][col] = dist[c.row][c.col] + 1;
            queue[tail++] = {r, col};
        }
    }
    return dist;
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
        const std::string place = at_cell(lang, Text::marked_grid, at);
        if (!is_pair_value(v)) return say(lang, Text::marked_not_pair, {place, value_text(v)});
        if (count[v] == 2) return say(lang, Text::pair_on_third_block, {place, value_text(v)});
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
        const std::string place = at_cell(lang, Text::cover_grid, at);
        if (!is_pair_value(cover[at]))
            return say(lang, Text::cover_not_pair, {place, value_text(cover[at])});
        if (marked[at] != kEmpty && cover[at] != marked[at])
            return say(lang, Text::cover_off_block,
                       {place, value_text(cover[at]), value_text(marked[at])});
    }
    return "";
}

// The cells of every connection form one region around its first block.
std::string check_connections_joined(const CoverGrid& cover, const Blocks& blocks, Language lang) {
    std::array<Grid, kPairValues + 1> reach;
    for (int v = 1; v <= kPairValues; ++v) reach[v] = steps_within(cover.cells, v, blocks[v][0]);
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        if (reach[cover[at]][at.row][at.col] == kUnreached)
            return say(lang, Text::connection_cut,
                       {at_cell(lang, Text::cover_grid, at), value_text(cover[at])});
    }
    return "";
}

std::string first_cover_fault(const MarkedGrid& marked, const CoverGrid& cover, Blocks& blocks,
                              Language lang) {
    std::string fault = check_pairs(marked, blocks, lang);
    if (fault.empty()) fault = check_cover_values(marked, cover, lang);
    if (fault.empty()) fault = check_connections_joined(cover, blocks, lang);
    return fault;
}

// A route cell outside its own connection: never painted by kolbeck.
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

// The route of v holds both blocks, is joined from end to end and is shortest.
std::string check_route(const CoverGrid& cover, const RouteGrid& route, int v,
                        const std::array<Cell, 2>& ends, int cells, Language lang) {
    for (const Cell end : ends)
        if (route[end] != v)
            return say(lang, Text::route_misses_block,
                       {at_cell(lang, Text::route_grid, end), value_text(v)});
    const Grid along = steps_within(route.cells, v, ends[0]);
    for (int i = 0; i < kCells; ++i) {
        const Cell at = cell_at(i);
        if (route[at] == v && along[at.row][at.col] == kUnreached)
            return say(lang, Text::route_cut, {at_cell(lang, Text::route_grid, at), value_text(v)});
    }
    const int shortest = steps_within(cover.cells, v, ends[0])[ends[1].row][ends[1].col] + 1;
    if (cells != shortest)
        return say(lang, Text::route_not_shortest,
                   {at_cell(lang, Text::route_grid, ends[0]), value_text(v), value_text(cells),
                    value_text(shortest)});
    return "";
}

}  // namespace

GridCheck check_cover(const MarkedGrid& marked, const CoverGrid& cover, Language lang) {
    Blocks blocks{};
    return {"", first_cover_fault(marked, cover, blocks, lang)};
}

GridCheck check_routes(const MarkedGrid& marked, const CoverGrid& cover, const RouteGrid& route,
                       Language lang) {
    GridCheck found;
    found.refusal = route_outside_connection(cover, route, lang);
    if (!found.refusal.empty()) return found;
    Blocks blocks{};
    found.warning = first_cover_fault(marked, cover, blocks, lang);
    if (!found.warning.empty()) return found;
    std::array<int, kPairValues + 1> cells{};
    for (const auto& row : route)
        for (int v : row)
            if (is_pair_value(v)) ++cells[v];
    for (int v = 1; v <= kPairValues && found.warning.empty(); ++v)
        if (cells[v] >= 2) found.warning = check_route(cover, route, v, blocks[v], cells[v], lang);
    return found;
}

}  // namespace planner
