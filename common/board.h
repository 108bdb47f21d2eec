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

// --- The grids that pass between the stages ------------------------------------
// A grid of one kind: the values of a Grid under a type of its own, so that a
// grid of one kind passed where another kind is meant does not compile. Its
// values are reached as a Grid's, g[row][col], by cell, g[c], or all at once,
// g.cells, for what reads or writes any grid alike.
template <typename Kind>
struct KindOfGrid {
    Grid cells{};

    std::array<int, kCols>& operator[](int row) { return cells[row]; }
    const std::array<int, kCols>& operator[](int row) const { return cells[row]; }
    int& operator[](Cell c) { return cells[c.row][c.col]; }
    int operator[](Cell c) const { return cells[c.row][c.col]; }
    auto begin() { return cells.begin(); }
    auto end() { return cells.end(); }
    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }
    friend bool operator==(const KindOfGrid&, const KindOfGrid&) = default;
};

namespace grid_kind {
struct initial;
struct marked;
struct cover;
struct route;
}  // namespace grid_kind

// The codes as the user wrote them: 0 an empty cell, 1..4 a block of that colour
// (stage one warns of any other value it accepts).
using InitialGrid = KindOfGrid<grid_kind::initial>;
// Every block holds the pair value of its pair, 1..8; every other cell 0.
using MarkedGrid = KindOfGrid<grid_kind::marked>;
// Every cell holds the pair value of the connection that runs through it.
using CoverGrid = KindOfGrid<grid_kind::cover>;
// Every cell of a pair's route, both blocks included, holds its pair value; every other cell 0.
using RouteGrid = KindOfGrid<grid_kind::route>;

// The cell at reading-order position i (0..63).
inline constexpr Cell cell_at(int i) {
    return {i / kCols, i % kCols};
}

// The reading-order position (0..63) of cell c, on the board.
inline constexpr int cell_index(Cell c) {
    return c.row * kCols + c.col;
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
