#include "covered_board.h"

#include <array>
#include <utility>

namespace planner {
namespace {

template <typename T, std::size_t N>
void shuffle(std::array<T, N>& a, int count, Random& random) {
    for (int i = count - 1; i > 0; --i) std::swap(a[i], a[random.below(i + 1)]);
}

using Path = std::array<int, kCells>;  // cells by reading-order position, in path order

// A random path through all 64 cells: a serpentine reshaped by many backbite moves
// (join an end to one of its other neighbours and reverse the part cut off).
Path hamiltonian_path(Random& random) {
    Path p;
    for (int i = 0; i < kCells; ++i) {
        int row = i / kCols, col = i % kCols;
        p[i] = row * kCols + (row % 2 == 0 ? col : kCols - 1 - col);
    }
    for (int move = 0; move < 4000; ++move) {
        if (random.below(2) == 1)
            for (int i = 0, j = kCells - 1; i < j; ++i, --j) std::swap(p[i], p[j]);
        const int end = p[0], row = end / kCols, col = end % kCols;
        const int dr[4] = {0, 0, 1, -1}, dc[4] = {1, -1, 0, 0};
        const int t = random.below(4);
        if (!on_board(row + dr[t], col + dc[t])) continue;
        const int q = (row + dr[t]) * kCols + col + dc[t];
        int j = 1;
        while (p[j] != q) ++j;
        for (int a = 0, b = j - 1; a < b; ++a, --b) std::swap(p[a], p[b]);
    }
    return p;
}

// Cuts the path into pieces of at least two cells and puts a block of the piece's
// colour at both ends of each piece.
Grid blocks_at_piece_ends(const Path& p, const int* colours, int pieces, Random& random) {
    // Piece lengths 2 + a random split of the remaining cells (stars and bars).
    const int spare = kCells - 2 * pieces, slots = spare + pieces - 1;
    std::array<bool, kCells> bar{};
    for (int placed = 0; placed < pieces - 1;) {
        int s = random.below(slots);
        if (!bar[s]) bar[s] = true, ++placed;
    }
    Grid g{};
    int start = 0, length = 2, piece = 0;
    for (int s = 0; s <= slots; ++s) {
        if (s == slots || bar[s]) {
            const int first = p[start], last = p[start + length - 1];
            g[first / kCols][first % kCols] = colours[piece];
            g[last / kCols][last % kCols] = colours[piece];
            start += length, length = 2, ++piece;
        } else {
            ++length;
        }
    }
    return g;
}

}  // namespace

Grid covered_board(Random& random, int extra) {
    std::array<int, 9> colours{1, 1, 2, 2, 3, 3, 4, 4, extra};
    const int pieces = extra == 0 ? 8 : 9;
    shuffle(colours, pieces, random);
    return blocks_at_piece_ends(hamiltonian_path(random), colours.data(), pieces, random);
}

}  // namespace planner
