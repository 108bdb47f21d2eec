// Boards built so that they have a full cover, from a random generator whose
// output is the same on every platform.
#pragma once

#include <cstdint>

#include "board.h"

namespace planner {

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

// A random path through all 64 cells cut into pieces of at least two cells, two
// pieces per colour 1..4 (and one more of value extra when extra is not 0), with
// a block of the piece's value at both ends of each piece. The pieces are a
// full cover of the board.
Grid covered_board(Random& random, int extra = 0);

}  // namespace planner
