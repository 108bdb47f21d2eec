#include "first_choice.h"

#include <bit>

namespace planner::stage1 {

std::optional<UsualBoard> usual_board(const MarkedBoard& board) {
    UsualBoard usual;
    for (int c = 1; c <= kColours; ++c) {
        if (board.color[c].size() != 4) return std::nullopt;
        for (int o = 0; o < 4; ++o) {
            const Cell b = board.color[c][o];
            const int i = b.row * kCols + b.col;
            usual.blocks |= bit(i);
            usual.colour[i] = c;
            usual.index[i] = o;
        }
    }
    for (int i = 0; i < kCells; ++i)
        if (board.mp[i / kCols][i % kCols] != kEmpty && !has(usual.blocks, i)) return std::nullopt;
    usual.free = ~usual.blocks;
    return usual;
}

CoverProblem every_choice_question(const MarkedBoard& board) {
    CoverProblem tips;
    for (int i = 0; i < kCells; ++i) {
        const int v = board.mp[i / kCols][i % kCols];
        if (v == kEmpty) {
            tips.free |= bit(i);
            continue;
        }
        tips.tips |= bit(i);
        tips.value[i] = v > kColours && v <= kPairValues ? colour_of(v) : v;
    }
    return tips;
}

CoverProblem partner_question(const UsualBoard& board, PartnerChoice choice, int paired) {
    CoverProblem tips{board.free, board.blocks, {}};
    for (Bits t = board.blocks; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t), c = board.colour[i], o = board.index[i];
        const bool anchor_pair = o == 0 || o == choice.partner(c);
        tips.value[i] = c <= paired ? kColours + 2 * c + (anchor_pair ? 0 : 1) : c;
    }
    return tips;
}

void FirstChoiceWithCover::work_on(Budget budget, int first_way) {
    if (frontier_.states_used() == 0) frontier_.set_first_way(first_way);
    while (colour_ < kAnswered && budget.left()) {
        if (colour_ > 0 && first_.partner(colour_) == PartnerChoice::kLastPartner) {
            ++colour_;  // the last partner left
            continue;
        }
        const Work before = frontier_.states_used();
        const Answer answer =
            asking_        ? frontier_.resume(budget)
            : colour_ == 0 ? frontier_.start(every_choice_, budget)
                           : frontier_.start(partner_question(*usual_, first_, colour_), budget);
        budget = budget.less(frontier_.states_used() - before);
        asking_ = answer == Answer::unknown;
        if (asking_) return;
        if (answer == Answer::found && !usual_) {
            colour_ = kAnswered;  // some choice may have a cover: the searches tell which
        } else if (answer == Answer::found) {
            if (colour_ == kColours) cover_ = frontier_.chains();  // the partners of every colour
            ++colour_;
        } else if (colour_ == 0) {
            none_ = true;
            colour_ = kAnswered;
        } else {  // the attempts with this partner have no cover
            first_ = first_.with_next_partner(colour_);
        }
    }
}

}  // namespace planner::stage1
