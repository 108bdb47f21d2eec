// Sets of cells as bits of one word, the four directions of the trial order and
// the links between neighbouring cells: the board's primitives for every
// stage-one file. Bit i of a set is the cell at reading-order position i.
#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace planner::stage1 {

// --- Sets of cells ---------------------------------------------------------------
using Bits = std::uint64_t;

// The set of cell i alone.
constexpr Bits bit(int i) {
    return Bits{1} << i;
}

// True when cell i is in b.
constexpr bool has(Bits b, int i) {
    return (b >> i & 1) != 0;
}

// The number of cells in b, counted by pairs, fours and bytes: std::popcount
// becomes a slow library call where the build may not assume a count instruction.
constexpr int cells_in(Bits b) {
    b -= (b >> 1) & 0x5555555555555555ULL;
    b = (b & 0x3333333333333333ULL) + ((b >> 2) & 0x3333333333333333ULL);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((b * 0x0101010101010101ULL) >> 56);
}

// The number of cells in b, a set of at most four cells: one step a cell.
constexpr int few_cells_in(Bits b) {
    int count = 0;
    for (; b != 0; b &= b - 1) ++count;
    return count;
}

inline constexpr Bits kColumn0 = 0x0101010101010101ULL;
inline constexpr Bits kColumn7 = kColumn0 << 7;
inline constexpr Bits kEvenSquares = 0xAA55AA55AA55AA55ULL;  // row + column even

// The cells whose left, right, upper or lower neighbour is in b.
constexpr Bits from_left(Bits b) {
    return (b << 1) & ~kColumn0;
}
constexpr Bits from_right(Bits b) {
    return (b >> 1) & ~kColumn7;
}
constexpr Bits from_above(Bits b) {
    return b << 8;
}
constexpr Bits from_below(Bits b) {
    return b >> 8;
}
constexpr Bits neighbours(Bits b) {
    return from_left(b) | from_right(b) | from_above(b) | from_below(b);
}

// The neighbours of each cell.
inline constexpr auto kNeighbours = [] {
    std::array<Bits, kCells> cells{};
    for (int i = 0; i < kCells; ++i) cells[i] = neighbours(bit(i));
    return cells;
}();

// --- Directions ------------------------------------------------------------------
struct Direction {
    int rows, cols;  // the step in rows (down positive) and in columns (right positive)
};

// The four directions in the order a connection tries them: right, left, down, up.
inline constexpr std::array<Direction, 4> kTrialDirections{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};

// The neighbour of each cell in each direction of kTrialDirections, or -1 off the board.
inline constexpr auto kSteps = [] {
    std::array<std::array<int, 4>, kCells> steps{};
    for (int i = 0; i < kCells; ++i)
        for (int t = 0; t < 4; ++t) {
            const int row = i / kCols + kTrialDirections[t].rows;
            const int col = i % kCols + kTrialDirections[t].cols;
            steps[i][t] = on_board(row, col) ? row * kCols + col : -1;
        }
    return steps;
}();

// --- Links -----------------------------------------------------------------------
// The links between neighbouring cells that a set of chains uses: bit i of across
// links cell i to cell i + 1, bit i of down links cell i to cell i + 8.
struct Links {
    Bits across = 0, down = 0;
    friend bool operator==(const Links&, const Links&) = default;
};

// The links of both.
constexpr Links operator|(const Links& a, const Links& b) {
    return {a.across | b.across, a.down | b.down};
}

// Adds the link between neighbouring cells a and b, or takes it away again.
constexpr void toggle_link(Links& links, int a, int b) {
    (a - b == 1 || b - a == 1 ? links.across : links.down) ^= bit(a < b ? a : b);
}

// True when links holds the link between neighbouring cells a and b.
constexpr bool has_link(const Links& links, int a, int b) {
    return has(a - b == 1 || b - a == 1 ? links.across : links.down, a < b ? a : b);
}

}  // namespace planner::stage1
