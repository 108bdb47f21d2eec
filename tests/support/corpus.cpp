#include "corpus.h"

#include "covered_board.h"

namespace planner::corpus {
namespace {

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
