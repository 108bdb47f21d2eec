#include "corpus.h"

#include <array>
#include <utility>

namespace planner::corpus {
namespace {

// A small generator with a fixed output on every platform (SplitMix64).
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number in 0..n-1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

  private:
    std::uint64_t state_;
};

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

// A board that has a full cover: the path cut into pieces, two per colour, and
// one more piece of colour extra when extra is not 0.
Grid covered_board(Random& random, int extra) {
    std::array<int, 9> colours{1, 1, 2, 2, 3, 3, 4, 4, extra};
    const int pieces = extra == 0 ? 8 : 9;
    shuffle(colours, pieces, random);
    return blocks_at_piece_ends(hamiltonian_path(random), colours.data(), pieces, random);
}

// A random empty cell of g set to value.
void put_on_empty_cell(Grid& g, int value, Random& random) {
    for (;;) {
        int i = random.below(kCells);
        if (g[i / kCols][i % kCols] == 0) {
            g[i / kCols][i % kCols] = value;
            return;
        }
    }
}

Grid uniform_board(Random& random) {
    Grid g{};
    for (int c = 1; c <= kColours; ++c)
        for (int b = 0; b < 4; ++b) put_on_empty_cell(g, c, random);
    return g;
}

// The boards outside the usual form, in turn.
Grid outside_board(Random& random, int index) {
    const int colour = 1 + random.below(kColours);
    switch (index % 7) {
        case 0:  // six blocks of a colour on the ends of three pieces: may have a cover
            return covered_board(random, colour);
        case 1:  // a negative pair on the ends of a ninth piece: may have a cover
            return covered_board(random, -1 - random.below(3));
        case 2: {  // a fifth block of a colour: its pair value on three cells
            Grid g = covered_board(random, 0);
            put_on_empty_cell(g, colour, random);
            return g;
        }
        case 3: {  // a lone negative value
            Grid g = covered_board(random, 0);
            put_on_empty_cell(g, -1 - random.below(3), random);
            return g;
        }
        case 4: {  // one value 5 to 9: raised by 4, on one cell
            Grid g = covered_board(random, 0);
            put_on_empty_cell(g, 5 + random.below(5), random);
            return g;
        }
        case 5: {  // a value 5 to 8 twice: the second keeps the value of an anchor pair
            Grid g = covered_board(random, 0);
            const int v = 5 + random.below(4);
            put_on_empty_cell(g, v, random);
            put_on_empty_cell(g, v, random);
            return g;
        }
        default: {  // uniform blocks with one more of a colour and a negative pair
            Grid g = uniform_board(random);
            put_on_empty_cell(g, colour, random);
            put_on_empty_cell(g, -1, random);
            put_on_empty_cell(g, -1, random);
            return g;
        }
    }
}

}  // namespace

const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::covered:
            return "covered";
        case Kind::uniform:
            return "uniform";
        case Kind::outside:
            return "outside";
    }
    return "";
}

Grid board(Kind kind, int index) {
    Random random(0x5EED0000ULL + static_cast<std::uint64_t>(kind) * 1000003ULL +
                  static_cast<std::uint64_t>(index));
    switch (kind) {
        case Kind::covered:
            return covered_board(random, 0);
        case Kind::uniform:
            return uniform_board(random);
        case Kind::outside:
            return outside_board(random, index);
    }
    return Grid{};
}

}  // namespace planner::corpus
