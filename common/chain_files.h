// Facts of the files that pass between the programs of the chain, known to
// more than one program: the line of a board without a cover, and the grids.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "board.h"
#include "int_read.h"
#include "messages.h"

namespace planner {

// The all-connections file of a board without a cover: "No solution." and CR LF.
std::string no_solution_file();

// True for a text that, after any whitespace, starts with "No solution.".
bool is_no_solution(std::string_view text);

// One grid of a file, by the name that messages give it.
struct NamedGrid {
    Text name;
    Grid& grid;
};

// Reads the grids one after another, 64 values each in reading order. On a
// value that is not a number, or a file that ends before the last value,
// returns a message naming the grid and cell (for a file that ends early, how
// many values it holds of how many); an empty string otherwise.
std::string read_grids(IntReader& reader, std::span<const NamedGrid> grids, Language lang);

}  // namespace planner
