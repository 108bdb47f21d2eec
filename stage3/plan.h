// Stage three's plan: the three grids of the shortest-connections file, the
// census and ranking of the routes, the start zone and the pick-up order.
// The report (dunmere) and the picture (planview) are both drawn from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "messages.h"
#include "stage_main.h"

namespace planner::stage3 {

// --- Input ---------------------------------------------------------------------
// The three grids of the shortest-connections file, indexed [row][column] 0..7.
struct Grids {
    MarkedGrid marked{};  // every block holds its pair value, 0 elsewhere
    CoverGrid cover{};    // the pair value of the connection through every cell
    RouteGrid map{};      // the pair value on every route cell, 0 elsewhere
};

// Reads the 192 values of the shortest-connections file (marked, cover and
// route grid, each in reading order) into grids. On bad input returns a
// message naming the grid, row and column at fault, or saying that the file is
// empty because kolbeck wrote no result, and an empty string otherwise.
std::string read_grids(std::string_view text, Grids& grids, Language lang = Language::en);

// --- Census and ranking --------------------------------------------------------
// The census record of one pair value.
struct col {
    int color = 0;  // the pair value counted; stays 0 while no route cell holds it
    int sum = 0;    // the route cells that hold it
    friend bool operator==(const col&, const col&) = default;
};

// The eight ranked records; before the ranking record v - 1 counts pair value v.
using Census = std::array<col, kPairValues>;

// --- Start zone ----------------------------------------------------------------
// A corner of the ring around the board, by row and column number (0 or 9).
struct Corner {
    int row = 0;
    int col = 0;
};

// The four corners in the order they are tried.
inline constexpr std::array<Corner, 4> kCorners{{{0, 0}, {0, 9}, {9, 9}, {9, 0}}};

// The chosen corner and the distance met at each corner.
struct StartZone {
    int sx = 0;                     // row number of the start zone
    int sy = 0;                     // column number of the start zone
    std::array<int, 4> distance{};  // corner distance of each of kCorners, in order
};

// --- The plan ------------------------------------------------------------------
struct Plan {
    Grids grids;     // the grids as read
    Census ar;       // the records in rank order
    StartZone zone;  // the start zone of the first-ranked pair value
};

// Census, ranking and start zone of the grids: the route cells of every pair
// value 1..8 counted (other values count nowhere), the records sorted stably by
// their count, fewest first, so that equal counts stay in pair-value order, and
// the start zone chosen from the route cells of the first-ranked value: the
// corner of smallest distance, the earlier corner on a tie.
Plan make_plan(const Grids& grids);

// The findings on a plan out of the usual form, one line each: a pair value
// without a route (the ranking then holds an empty record, color空0:0, and its
// instruction picks up -2 blocks) and a route of one cell (its instruction
// picks up -1).
std::vector<std::string> plan_warnings(const Plan& plan, Language lang = Language::en);

// A stage-three program from the shortest-connections file's bytes to its
// output: the plan in one form (the report, the picture), with a warning of
// the first inconsistency of the grids and the plan's warnings; a file with a
// route outside its connection is refused (check_routes).
StageOutput plan_output(std::string_view input, Language lang, std::string (*form)(const Plan&));

}  // namespace planner::stage3
