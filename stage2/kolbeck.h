// Stage two: read stage one's marked and cover grids, write them back and add
// the route grid, in which every connection is shortened to the first shortest
// route inside its own cells.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "messages.h"
#include "route.h"
#include "stage_main.h"

namespace planner::stage2 {

// --- Input -------------------------------------------------------------------------
// The two grids of the all-connections file, as read.
struct Connections {
    MarkedGrid marked{};  // the pair value of every block, 0 elsewhere
    CoverGrid map{};      // the cover grid: the pair value of the connection through every cell
};

// Parses the all-connections file into c; on bad input returns a message naming
// the grid and cell at fault, or saying that the file is empty because tavrin
// wrote no result, and an empty string otherwise.
std::string read_connections(std::string_view text, Connections& c, Language lang = Language::en);

// --- Endpoints ---------------------------------------------------------------------
// What the marked grid tells the searches.
struct Endpoints {
    std::array<lu, kMaxCode + 1> road{};              // first and last endpoint of every value 1..9
    std::array<std::array<bool, kCols>, kRows> ar{};  // the first endpoint of every value
};

// The endpoints of the marked grid: the first and the last cell in reading order
// of every positive value. Zero and negative values have none.
Endpoints find_endpoints(const MarkedGrid& marked);

// --- Searches ----------------------------------------------------------------------
// One search: from which origin, for which value, and the length found.
struct SearchRecord {
    Cell origin;
    int ch = 0;
    int minn = kNoRoute;
    friend bool operator==(const SearchRecord&, const SearchRecord&) = default;
};

struct Result {
    RouteGrid path{};                    // the route grid
    std::vector<SearchRecord> searches;  // in the order they ran
    std::array<std::vector<Cell>, kMaxCode + 1>
        routes;              // the cells painted for each value, in order
    std::int64_t nodes = 0;  // search nodes over all searches
};

// Runs one search from every first endpoint, in reading order, for the origin's
// cover-grid value, each value at most once; paints the routes. Expects input
// that read_connections accepted.
Result shorten(const Connections& c);

// --- Output ------------------------------------------------------------------------
// The shortest-connections file: both grids as read, each followed by an empty
// line, then the route grid.
std::string format_result(const Connections& c, const Result& result);

// The whole stage, from the all-connections file's bytes to the output file's
// bytes, with a warning of the first inconsistency between the marked grid and
// the cover (check_cover), which changes no byte.
StageOutput process(std::string_view input, Language lang = Language::en);

}  // namespace planner::stage2
