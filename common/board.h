// The board, its cells and the cell codes shared by all three stages.
#pragma once

#include <array>

namespace planner {

// --- Board -------------------------------------------------------------------
inline constexpr int kRows = 8;               // rows, top to bottom
inline constexpr int kCols = 8;               // columns, left to right
inline constexpr int kCells = kRows * kCols;  // cells in reading order

// A grid of cell values, indexed [row][column] with row and column 0..7.
using Grid = std::array<std::array<int, kCols>, kRows>;

// A cell by row and column index, 0..7 each.
struct Cell {
    int row = 0;
    int col = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// The cell at reading-order position i (0..63).
inline constexpr Cell cell_at(int i) {
    return {i / kCols, i % kCols};
}

// True when (row, col) lies on the board.
inline constexpr bool on_board(int row, int col) {
    return static_cast<unsigned>(row) < kRows && static_cast<unsigned>(col) < kCols;
}

// --- Cell codes --------------------------------------------------------------
inline constexpr int kEmpty = 0;        // an empty cell
inline constexpr int kColours = 4;      // colour codes 1 blue, 2 red, 3 green, 4 yellow
inline constexpr int kAnchorRaise = 4;  // an anchor-pair block holds its colour code + 4
inline constexpr int kPairValues = 8;   // pair values 1..8 name the eight connections
inline constexpr int kMaxCode = 9;      // the largest cell code any table is sized for

// The colour of pair value v (1..8): v itself up to 4, v - 4 above.
inline constexpr int colour_of(int v) {
    return v > kColours ? v - kAnchorRaise : v;
}

}  // namespace planner
