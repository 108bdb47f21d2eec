// Initial grids for the tests and benchmarks of stage one, generated from fixed
// seeds so that every run and every platform sees the same boards.
#pragma once

#include <cstdint>

#include "board.h"

namespace planner::corpus {

// --- Kinds of board ---------------------------------------------------------------
enum class Kind {
    covered,  // a random path through all 64 cells cut into eight connections, two per colour
    uniform,  // four blocks of each colour on cells drawn at random
    outside,  // boards outside the usual form: five or six blocks of a colour,
              // negative values, values 5 to 9
};
inline constexpr Kind kKinds[] = {Kind::covered, Kind::uniform, Kind::outside};

// The name of a kind, as used in file names.
const char* kind_name(Kind kind);

// --- Boards -------------------------------------------------------------------------
// The initial grid of board number index (0, 1, ...) of a kind; the same index
// always gives the same grid.
Grid board(Kind kind, int index);

}  // namespace planner::corpus
