// Stage one: read the initial grid, pair the blocks of every colour and write
// the first full cover of the first partner choice that has one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "messages.h"
#include "partner_choice.h"
#include "search.h"
#include "stage_main.h"

namespace planner::stage1 {

// --- Input ---------------------------------------------------------------------
// The initial grid read and marked: every positive code counted, the first block
// of each code raised by 4.
struct MarkedBoard {
    Grid mp{};  // the marked grid before any partner is raised
    std::array<std::vector<Cell>, kMaxCode + 1> color;  // blocks of each code 1..9 in reading order
};

// Parses the initial grid text into board; on bad input returns a message
// naming the cell or colour at fault, and an empty string otherwise. The cell
// that a message names is stored in at_fault when one is given.
std::string read_initial_grid(std::string_view text, MarkedBoard& board,
                              Language lang = Language::en, Cell* at_fault = nullptr);

// The findings on an initial grid text that read_initial_grid accepts but that
// is out of the usual form, one line each: a value that is no colour (5 to 9,
// below 0), a fifth block of a colour, a line of other than 8 values in a file
// laid out in rows (not all values on one line, not one value a line), and
// more text after the 64 values.
std::vector<std::string> initial_grid_warnings(std::string_view text, Language lang = Language::en);

// --- Pairing -------------------------------------------------------------------
// The marked grid of one attempt: the chosen partner blocks raised by 4.
Grid marked_grid(const MarkedBoard& board, PartnerChoice choice);

// --- Result --------------------------------------------------------------------
struct Result {
    bool found = false;                // some partner choice has a full cover
    int attempt = -1;                  // the first such attempt (0..80)
    Grid marked{};                     // its marked grid
    Grid cover{};                      // its first full cover
    std::int64_t nodes = 0;            // cells entered by the search over all attempts
    std::int64_t any_order_nodes = 0;  // states tried by its search in any order
    std::int64_t frontier_states = 0;  // states gone through by its frontier programme
};

// Tries the 81 partner choices in order and keeps the first full cover.
Result solve(const MarkedBoard& board, const Options& options = {});

// The all-connections file: both grids and empty lines, or "No solution.".
std::string format_result(const Result& result);

// The whole stage, from the initial grid file's bytes to the output file's bytes.
StageOutput process(std::string_view input, Language lang = Language::en);

}  // namespace planner::stage1
