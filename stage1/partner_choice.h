// One partner choice: for each colour, which of its other three blocks joins the
// colour's first block in reading order (its anchor) in the anchor pair.
//
// The 81 choices are tried in a fixed order and numbered by it, the attempt
// number 0 to 80. Its four digits in base 3, colour 1's first, are the colours'
// partners: digit d makes the block at index 1 + d among the colour's blocks
// in reading order the partner (the block of occurrence number 2 + d). So the
// attempts run (1,1,1,1), (1,1,1,2), (1,1,1,3), (1,1,2,1), ... (3,3,3,3) by
// partner index, colour 4's changing fastest.
#pragma once

#include "board.h"

namespace planner::stage1 {

class PartnerChoice {
  public:
    static constexpr int kCount = 81;       // three partners for each of the four colours
    static constexpr int kLastPartner = 3;  // the index of the last of a colour's four blocks

    // The choice of attempt number attempt (0..80).
    constexpr explicit PartnerChoice(int attempt) : attempt_(attempt) {}

    // Its attempt number: its place in the trial order.
    constexpr int attempt() const { return attempt_; }
    // The partner of colour (1..4): its index among the colour's blocks in
    // reading order, 1 to 3 (0 is the anchor).
    constexpr int partner(int colour) const { return 1 + attempt_ / place(colour) % 3; }
    // The same choice with the next partner for colour, whose partner is not its last.
    constexpr PartnerChoice with_next_partner(int colour) const {
        return with_partner(colour, partner(colour) + 1);
    }
    // The same choice with partner (1 to 3) as the partner of colour.
    constexpr PartnerChoice with_partner(int colour, int partner) const {
        return PartnerChoice(attempt_ + (partner - this->partner(colour)) * place(colour));
    }

    // The attempt number of the first choice after every choice with this one's
    // partners of colours 1 to colour; kCount after the last.
    constexpr int attempt_past(int colour) const {
        return (attempt_ / place(colour) + 1) * place(colour);
    }

  private:
    // What colour's digit counts for in the attempt number: 27 for colour 1,
    // down to 1 for colour 4.
    static constexpr int place(int colour) {
        int value = 1;
        for (int c = colour; c < kColours; ++c) value *= 3;
        return value;
    }
    int attempt_;
};

}  // namespace planner::stage1
