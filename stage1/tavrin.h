// Stage one: read the initial grid, pair the blocks of every colour and write
// the first full cover of the first partner choice that has one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "marked_board.h"
#include "messages.h"
#include "partner_choice.h"
#include "search.h"
#include "stage_main.h"

namespace planner::stage1 {

// --- Input ---------------------------------------------------------------------
// The initial grid text read in one pass: the codes as written, or why the
// grid is refused; and, when it is accepted, its findings out of the usual form.
struct BoardAsRead {
    InitialGrid codes{};  // as written, unmarked; cells left off at the end are 0
    std::array<std::vector<Cell>, kMaxCode + 1> color;  // blocks of each code 1..9 in reading order
    std::string refusal;           // what is wrong, naming the cell or colour; empty when accepted
    std::optional<Cell> at_fault;  // the cell that the refusal names, if it names one
    // When accepted, one line each: a value that is no colour (5 to 9, below 0),
    // a fifth block of a colour, a line of other than 8 values in a file laid
    // out in rows (not all values on one line, not one value a line), and more
    // text after the 64 values.
    std::vector<std::string> warnings;
};

// The longest refusal that names causes besides the fault itself: a likely
// cause or a note that would make it longer is left out. The library's message
// slot (PLANNER_MESSAGE_SIZE) holds 511 bytes.
inline constexpr std::size_t kMaxRefusalBytes = 480;

// Reads the initial grid text, its messages in lang naming the text as its
// source's. placed: where the board was edited cell by cell, the cells set,
// the latest first; a colour's fifth block is then the one of them set last.
BoardAsRead read_initial_grid(std::string_view text, Language lang = Language::en,
                              Source source = Source::file, std::span<const Cell> placed = {});

// Raises the first block of each code of an accepted grid.
MarkedBoard mark_first_blocks(const BoardAsRead& board);

// --- Pairing -------------------------------------------------------------------
// The marked grid of one attempt: the chosen partner blocks raised by 4.
MarkedGrid marked_grid(const MarkedBoard& board, PartnerChoice choice);

// --- Result --------------------------------------------------------------------
struct Result {
    bool found = false;                // some partner choice has a full cover
    int attempt = -1;                  // the first such attempt (0..80)
    MarkedGrid marked{};               // its marked grid
    CoverGrid cover{};                 // its first full cover
    std::int64_t nodes = 0;            // cells entered by the search over all attempts
    std::int64_t any_order_nodes = 0;  // states tried by its search in any order
    std::int64_t frontier_states = 0;  // states gone through by its frontier-based search
};

// Tries the 81 partner choices in order and keeps the first full cover.
Result solve(const MarkedBoard& board, const Options& options = {});

// The all-connections file: both grids and empty lines, or "No solution.".
std::string format_result(const Result& result);

// The whole stage on a grid already read: its refusal, or the output file's
// bytes and its warnings.
StageOutput process(const BoardAsRead& board);

// The whole stage, from the initial grid file's bytes to the output file's bytes.
StageOutput process(std::string_view input, Language lang = Language::en);

}  // namespace planner::stage1
